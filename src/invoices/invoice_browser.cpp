/*
 * Decides which rows of FAKTURY a browser lists and under which names its filters and layout are
 * kept, and acts on a single listed invoice. BrowserMode joins a side with the switch for unposted
 * invoices, and its admits is the test that refusal relies on too. Posting goes through Faktura
 * and the posting dialog, a change of block through change_invoice.
 */
#include "invoices/invoice_browser.h"

#include "dictionary/blokypoh.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "invoices/invoice_record.h"
#include "posting/faktura.h"
#include "posting/kinds.h"
#include "posting/posting_dialogs.h"

namespace vorn {
namespace {

using namespace FAKTURY;

// Added to the fields of FAKTURY in the rows for print, to carry the record number.
constexpr auto PRECN = fields::number("PRECN", 10);

// An advance invoice does not count as waiting, as post_waiting refuses to post one.
bool is_waiting(const Row& invoice) {
    return !invoice[ZUCFA] && !invoice[ZALOHOVA];
}

}

bool BrowserMode::is_received() const {
    return side == invoice_side::received;
}

bool BrowserMode::admits(const Row& invoice) const {
    // Any side but "D" counts as issued, as older data may hold other letters.
    const bool of_side = (invoice[SMEFA] == invoice_side::received) == is_received();
    return of_side && (!unposted || is_waiting(invoice));
}

QString BrowserMode::napis() const {
    if (unposted)
        return is_received() ? "Neaúčt.DOD.FA" : "Nezaúčt.ODB.FA";
    return is_received() ? "DOD.FA" : "ODB.FA";
}

// Unposted received invoices give FMFAKTND, all issued ones FMFAKTO. Filters are kept under this
// key, so a changed text would no longer find those already saved.
QString BrowserMode::filter_key() const {
    return QString("FMFAKT") + (unposted ? "N" : "") + (is_received() ? "D" : "O");
}

QString BrowserMode::layout_name() const {
    return QString("FMFAKT_") + (unposted ? "N" : "") + (is_received() ? "D" : "O");
}

std::optional<QString> BrowserMode::refusal(Kh& kh) const {
    // The same side without the limit to unposted. The second message can come only in the mode
    // that lists all: in the unposted mode a row that passed the first test also passes this one.
    const BrowserMode whole{side, false};
    const Table& invoices = kh.table(FAKTURY::table);
    if (unposted && !invoices.first([this](const Row& invoice) { return admits(invoice); }))
        return "Ve fakturách nejsou žádné nezaúčtované položky.";
    if (!invoices.first([&](const Row& invoice) { return whole.admits(invoice); }))
        return "Ve fakturách nejsou žádné položky.";
    return std::nullopt;
}

bool may_change_invoices(Kh& kh, const QString& side) {
    const Right right = side == invoice_side::received ? Right::ReceivedBrowse : Right::IssuedBrowse;
    return !kh.rights().restricts(right);
}

QStringList block_codes(Kh& kh) {
    QStringList codes;
    // Codes are trimmed, so a code of blanks counts as the empty one and no second blank is added.
    // "A " and "B" alone give "", "A", "B".
    kh.table(BLOKYPOH::table).scan([&](const Row& block) { codes.push_back(block[BLOKYPOH::DRUBL].trimmed()); });
    if (!codes.contains(QString()))
        codes.prepend(QString());
    return codes;
}

// Loads the invoice, lets uctovat propose the lines and the user correct them, and posts only
// after a fresh look at the stored row. Without locks from the dialog it ends with false and posts
// nothing.
bool post_waiting(Kh& kh, const QString& invoice_id) {
    Faktura invoice(kh);
    if (!invoice.nacti(invoice_id))
        return kh.refuse("Faktura nebyla nalezena v souboru FAKTURY.");
    if (invoice[ZALOHOVA])
        return kh.refuse("O zálohové faktuře se neúčtuje.");
    invoice.uctovat();
    const PostingLocks locks = PostingDialogs::of(kh).confirm_lines(kh, invoice.doklad, {Book::Invoices});
    if (!locks)
        return false;
    // The list may be old, and another station may have posted the invoice while the lines were corrected.
    const auto now = kh.table(FAKTURY::table).find(ID, invoice_id);
    if (!now)
        return kh.refuse("Faktura nebyla nalezena v souboru FAKTURY.");
    if ((*now)[ZUCFA]) {
        // Tells of the change, as the row on show may still look unposted.
        kh.row_changed(invoice_id);
        return kh.refuse("Faktura již byla zaúčtována.");
    }
    invoice.post(locks);
    return true;
}

bool set_block(Kh& kh, const QString& invoice_id, const QString& block) {
    return change_invoice(kh, invoice_id, [&](Row& invoice) { invoice.set(BLOK, block); });
}

LedgerChoices ledger_choices(const Row& invoice) {
    // A return is offered once the rest differs from the amount: 1000 with 400 left offers it,
    // 1000 with 1000 left does not.
    return {.write_off = !invoice[ZRUFA], .give_back = invoice[CASFA] != invoice[ZBYFA]};
}

MemoryRows listed_for_print(Kh& kh, const RowFilter& condition) {
    const Table& invoices = kh.table(FAKTURY::table);
    MemoryRows rows(invoices.schema()->extended({PRECN}));
    invoices.scan([&](const Row& invoice) {
        // A list without a condition takes every invoice.
        if (!condition || condition(invoice))
            rows.append(Row(rows.schema()).copy_from(invoice).set(PRECN, int(invoice.number())));
    });
    return rows;
}

}
