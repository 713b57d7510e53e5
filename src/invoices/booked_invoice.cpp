/*
 * Edits one booked invoice held in `faktura`. The recalculations write into that record's fields
 * alone, and a save carries them to the book. A full correction first takes the posting locks,
 * then stores the invoice through a merge whose follow step adjusts the journal in the same
 * transaction. The court flag and the unpairing of a payment are stored at once, apart from any
 * save. `was_advance_` remembers the advance flag as last loaded by the constructor or stored, so
 * that turning an invoice into an advance is noticed on saving.
 */
#include "invoices/booked_invoice.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/hlaknif.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "invoices/invoice_record.h"
#include "platform/base/picture.h"
#include "platform/xbase/transaction.h"
#include "posting/banka.h"
#include "posting/currency.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"
#include "posting/pokladna.h"
#include "posting/stored_rows.h"
#include "posting/tax_fields.h"

namespace vorn {
namespace {

using namespace FAKTURY;

constexpr auto amount_text_picture = "999 999 999 999.99";

QString amount_text(const Decimal& amount) {
    return format(amount, amount_text_picture).trimmed();
}

QString payment_text(Kh& kh, const Row& pairing, bool received) {
    const QString kind = pairing[PLAFA::ZPLATBA];
    const QString amount = amount_text(received ? -pairing[PLAFA::ZCASPL] : pairing[PLAFA::ZCASPL]);
    if (kind == settled_by::bank) {
        const auto item = kh.table(PLATBY::table).find(PLATBY::ID, pairing[PLAFA::ZIDPL]);
        if (!item)
            return "???";
        // One stored number carries both the statement and the item on it: the quotient is the
        // statement, the remainder the item. The item is padded to three digits, so remainder 7
        // prints as 007.
        const int number = (*item)[PLATBY::CVUPL];
        return QString("BA-%1-%2/%3 Kč: %4 %5")
            .arg((*item)[PLATBY::BANPL])
            .arg(number / items_per_statement)
            .arg(number % items_per_statement, 3, 10, QChar('0'))
            .arg(amount, (*item)[PLATBY::ADRPL].trimmed());
    }
    if (kind == settled_by::cash) {
        const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, pairing[PLAFA::ZIDPL]);
        if (!document)
            return "???";
        return QString("PO-%1-%2 Kč: %3 %4")
            .arg((*document)[POKLADNA::OZNPO])
            .arg((*document)[POKLADNA::CVUPO])
            .arg(amount, (*document)[POKLADNA::NAZPO].trimmed());
    }
    return "Odúčtováno: Kč: " + amount_text(pairing[PLAFA::ZCASFA]);
}

const std::array partner_account_fields{AFM::FUCT, AFM::FUCT2, AFM::FUCT3, AFM::FUCT4, AFM::FUCT5, AFM::FUCT6};

}

// `was_advance_` can be read only after the record is loaded. `reload` leaves it alone; apart from
// here, only a successful correction sets it.
BookedInvoice::BookedInvoice(Kh& kh, const QString& invoice_id, Mode mode)
    : faktura(kh), kh_(kh), id_(invoice_id), mode_(mode) {
    reload();
    was_advance_ = faktura[ZALOHOVA];
}

bool BookedInvoice::is_received() const {
    return faktura[SMEFA] == invoice_side::received;
}

// Also drops a release from the offset that was asked for but not yet saved.
void BookedInvoice::reload() {
    faktura.nacti(id_);
    uvolnit = false;
}

std::vector<InvoicePayment> BookedInvoice::payments() const {
    std::vector<InvoicePayment> listed;
    for (const Row& pairing : kh_.table(PLAFA::table).find_all(PLAFA::ZIDFA, id_))
        listed.push_back({payment_text(kh_, pairing, is_received()), pairing[PLAFA::ZPLATBA], pairing[PLAFA::ZIDPL],
                          pairing[PLAFA::ID_OPERACE]});
    // This row has no payment id, so passing it to `unpair` touches no document and merely reloads
    // the invoice.
    if (listed.empty())
        listed.push_back({"žádné úhrady"});
    return listed;
}

// Counts the pairings themselves: an invoice without any gives 0 here, although `payments` returns
// one row for it.
int BookedInvoice::payment_count() const {
    return kh_.table(PLAFA::table).find_all(PLAFA::ZIDFA, id_).size();
}

bool BookedInvoice::crowns_lead() const {
    return !is_received() && kh_.dod()[DOD::DOZKC];
}

void BookedInvoice::currency_amount_changed() {
    faktura.set(CASFA, mena_kc(kh_, faktura[CASMFA], faktura[MENAFA], faktura[KURSFA]));
}

// The amount that the user enters stays as it is, and only the other one is derived again from the
// new rate.
void BookedInvoice::rate_changed() {
    if (crowns_lead())
        crown_amount_changed();
    else
        currency_amount_changed();
}

void BookedInvoice::crown_amount_changed() {
    faktura.set(CASMFA, kc_mena(kh_, faktura[CASFA], faktura[MENAFA], faktura[KURSFA]));
}

void BookedInvoice::currency_chosen() {
    // The rate has to be set first, because the recalculation reads it back from KURSFA.
    faktura.set(KURSFA, kurs_kc(kh_, faktura[MENAFA]));
    rate_changed();
}

void BookedInvoice::partner_changed() {
    if (faktura[CFMFA] == 0)
        return;
    const auto partner = kh_.table(AFM::table).find(AFM::FCIS, faktura[CFMFA]);
    if (!partner)
        return;
    faktura.set(AD1FA, (*partner)[AFM::FNA1]).set(ICOFA, (*partner)[AFM::FICO]).set(DIC, (*partner)[AFM::FDIC]);
    const QString account = faktura[UCTFA].trimmed();
    // An empty account never counts as the partner's. Otherwise it would match a blank one among
    // the six, and the first account would not be filled in.
    const bool is_partners = !account.isEmpty() && std::ranges::any_of(partner_account_fields, [&](const auto& field) {
        return (*partner)[field].trimmed() == account;
    });
    // The account and its specific symbol are replaced together, or both stay.
    if (!is_partners)
        faktura.set(UCTFA, (*partner)[AFM::FUCT]).set(SPEFA, (*partner)[AFM::FSPE]);
}

// Blank accounts are kept in the list, so a position in it is also the position of the account in
// the address book.
QStringList BookedInvoice::partner_accounts() const {
    const auto partner = faktura[CFMFA] == 0 ? std::nullopt : kh_.table(AFM::table).find(AFM::FCIS, faktura[CFMFA]);
    QStringList accounts;
    if (partner)
        for (const auto& field : partner_account_fields)
            accounts.push_back((*partner)[field]);
    return accounts;
}

// The address book's specific symbol goes with the first account only. Choosing another account,
// or having an unknown partner, sets the symbol to 0.
void BookedInvoice::account_chosen(const QString& account) {
    const auto partner = kh_.table(AFM::table).find(AFM::FCIS, faktura[CFMFA]);
    const bool first = partner && (*partner)[AFM::FUCT].trimmed() == account.trimmed();
    faktura.set(UCTFA, account).set(SPEFA, first ? (*partner)[AFM::FSPE] : 0);
}

bool BookedInvoice::kind_chosen() {
    const auto kind = kh_.table(DRUFAKT::table).find(DRUFAKT::DRUFA, faktura[DRUFA]);
    if (!kind) {
        kh_.stop("Chybný druh faktury.");
        return false;
    }
    // The advance flag is taken even when the user then declines the change of account. An unknown
    // kind returns before this and leaves the flag as it was.
    faktura.set(ZALOHOVA, (*kind)[DRUFAKT::ZALOHOVA]);
    const int account = (*kind)[DRUFAKT::UCTFA];
    if (account != faktura[ANUFA]) {
        const QString question = is_received() ? "Opravit účet závazku na " : "Opravit účet pohledávky na ";
        if (kh_.ask(kh_.tx(question) + format(account, "@L " + kh_.firm().cfpic) + "?"))
            faktura.set(ANUFA, account);
    }
    faktura.look_up_names();
    return true;
}

bool BookedInvoice::set_court_flag(bool at_court) {
    const char* question =
        at_court ? "Nastavit příznak, že je faktura soudně vymáhána ?" : "Smazat příznak, že je soudně vymáhána ?";
    if (!kh_.ask(question))
        return false;
    if (!change_invoice(kh_, id_, [&](Row& invoice) { invoice.set(U_SOUDU, at_court); }))
        return false;
    // The stored flag is repeated in the loaded record instead of reloading it, which would lose
    // the user's other edits.
    faktura.set(U_SOUDU, at_court);
    return true;
}

void BookedInvoice::unpair(const InvoicePayment& payment) {
    std::unique_ptr<Payment> document;
    if (payment.kind == settled_by::bank)
        document = std::make_unique<Banka>(kh_);
    else if (payment.kind == settled_by::cash)
        document = std::make_unique<Pokladna>(kh_);
    // A write-off has no document here, so it is left paired and the invoice is only reloaded. The
    // document must be loaded before it can release this invoice.
    if (document && !payment.payment_id.isEmpty() && document->nacti(payment.payment_id))
        document->rozparovat(id_);
    reload();
}

bool BookedInvoice::save_vat() {
    if (!faktura.uloz_dph({CPLFA, PLCFA, U_SOUDU, PENFA, FAKTORING})) {
        // After "Ne" the window shows what is stored with the other edits laid over it.
        if (!faktura.kept_theirs())
            kh_.stop("Oprava nebyla uložena.");
        return false;
    }
    kh_.inform("Podkud se změnily částky daní, opravte si zaúčtování !");
    return true;
}

bool BookedInvoice::save_correction() {
    // Cleared in the loaded record only; the book learns of it when the save below succeeds.
    if (uvolnit)
        faktura.set(ID_ZAPOC, {}).set(ZAPOCET, 0).set(Z_CASTKA, 0);
    const PostingLocks locks = zamkni_hkf(kh_, {Book::Invoices});
    if (!locks)
        return false;
    // The whole amount moves to CASFA0 and the tax fields are emptied. An invoice of 1210 with
    // 1000 in CASFA1 and 210 in DANFA1 ends with 1210 in CASFA0 and zeros in the others.
    if (!was_advance_ && faktura[ZALOHOVA]) {
        kh_.inform(kh_.tx("Faktura byla změněna na zálohovou.") + '\n' + kh_.tx("Bude vymazáno zaúčtování a DPH"));
        faktura.set(CASFA0, faktura[CASFA]).set(CASFA1, 0).set(CASFA2, 0).set(DANFA1, 0).set(DANFA2, 0).set(ZALFA, 0);
    }
    // The journal follows the change from the invoice as it was stored to what is written, in the same transaction.
    const bool stored = faktura.uloz({.follow = [this](const EditMerge&, const Row& before, Row& after) {
        // Decided from the stored row and the row to be written, not from `was_advance_`. An
        // invoice that was an advance already goes the other way and keeps its postings.
        if (after[ZALOHOVA] && !before[ZALOHOVA]) {
            kh_.notice("Hledám zaúčtování.");
            delete_own_postings();
        } else {
            rewrite_journal(before, after);
        }
        // Comes before the write, so the flag is stored together with the invoice.
        derive_settled_flag(after);
        return Verdict::stores();
    }});
    if (!stored)
        return false;
    // Updated only after a successful save; after a failed one the next attempt still sees the
    // change to an advance.
    was_advance_ = faktura[ZALOHOVA];

    if (!faktura[ZALOHOVA])
        kh_.inform(kh_.tx("Podkud se změnila částka faktury nebo částky daní,") + '\n' +
                   kh_.tx("opravte si zaúčtování !"));
    return true;
}

// Works on two sets of journal lines: the invoice's own, found by DID, and those of documents that
// point to it by SID. Both are searched by id and then sifted by type, as the id alone does not
// tell the document type.
void BookedInvoice::rewrite_journal(const Row& before, const Row& after) {
    using namespace HLAKNIF;
    Table& journal = kh_.table(HLAKNIF::table);
    const QString own_type = journal_type(after);
    const auto is_own = [&](const Row& line) { return line[DTYP] == own_type && line[DID] == id_; };
    const auto points_here = [&](const Row& line) { return line[STYP] == own_type && line[SID] == id_; };
    // The line is taken by value, so the edit reaches the journal but not the vectors that the
    // lines came from.
    const auto update = [&](Row line, const std::function<void(Row&)>& edit) {
        edit(line);
        journal.update(line);
    };
    std::vector<Row> own = journal.find_all(DID, id_);
    std::erase_if(own, std::not_fn(is_own));
    std::vector<Row> settling = journal.find_all(SID, id_);
    std::erase_if(settling, std::not_fn(points_here));

    // Only lines on the old account move. When ANUFA goes from 311 to 315, a line on 311 is
    // changed and one on 604 stays.
    if (after[ANUFA] != before[ANUFA]) {
        kh_.notice("Opravuji účet faktury");
        const int old_account = before[ANUFA];
        for (auto* lines : {&own, &settling})
            for (Row& line : *lines)
                if (line[UCET] == old_account)
                    update(line, [&](Row& changed) { changed.set(UCET, after[ANUFA]); });
        // Both sets are read again because they still hold the old account, which the updates
        // below could write back.
        own = journal.find_all(DID, id_);
        std::erase_if(own, std::not_fn(is_own));
        settling = journal.find_all(SID, id_);
        std::erase_if(settling, std::not_fn(points_here));
    }

    const QString text = journal_text(kh_, after);
    const bool period_changed = after[OBDFA] != before[OBDFA];
    if (!period_changed && text == journal_text(kh_, before))
        return;
    // A text that the user typed for a line stays, as it does when cash and bank documents are corrected.
    const bool keeps_own_texts = kh_.dod()[DOD::ED_POZN];
    const auto retext = [&](Row& line) {
        if (!(keeps_own_texts && line[IPOZN]))
            line.set(HLAKNIF::POZN, text);
    };
    kh_.notice("Opravuji odkazy v HLAKNIF.DBF - 1");
    for (Row& line : own)
        update(line, [&](Row& changed) {
            // The period moves on the invoice's own lines only; documents that settle it stay in
            // theirs.
            if (period_changed)
                changed.set(OBDOBI, after[OBDFA]);
            retext(changed);
        });
    kh_.notice("Opravuji odkazy v HLAKNIF.DBF - 2");
    // Of the lines pointing here, only write-offs take the new text; the others keep their own.
    for (Row& line : settling)
        if (line[DTYP] == document_type::write_off)
            update(line, retext);
}

// Lines of other documents that settle the invoice are left in the journal.
void BookedInvoice::delete_own_postings() {
    Table& journal = kh_.table(HLAKNIF::table);
    const QString own_type = journal_type(faktura.row);
    for (const Row& line : journal.find_all(HLAKNIF::DID, id_))
        if (line[HLAKNIF::DTYP] == own_type)
            journal.remove(line);
}

// Without CIZMFA, ZBYFAM is first made equal to ZBYFA, so that a stale value cannot enter the test
// for zero.
void BookedInvoice::derive_settled_flag(Row& invoice) const {
    // The remainder is taken as stored now: a payment paired meanwhile at another station counts.
    if (!invoice[CIZMFA])
        invoice.set(ZBYFAM, invoice[ZBYFA]);
    invoice.set(ZRUFA, invoice_remainder.of(invoice).is_zero());
}

}
