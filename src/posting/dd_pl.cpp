/*
 * Builds the tax document for a received payment as a row in memory, prints it, and stores part of
 * it back in the payment's own row. A payment whose number field is 0 has no document yet, so
 * dd_pl_of proposes the number, date and heading; otherwise it reads them from the payment. The
 * caller may change the row before passing it to print_dd_pl or store_dd_pl. The proposed number
 * reserves nothing: write_dd_pl draws the real one from the firm's counter in the transaction that
 * writes the payment.
 */
#include "posting/dd_pl.h"

#include "dictionary/afm.h"
#include "dictionary/dodf.h"
#include "dictionary/faktury.h"
#include "dictionary/opisy.h"
#include "dictionary/platby.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "posting/kinds.h"
#include "posting/pokladna.h"

namespace vorn {
namespace {

using namespace DD_PL;

/// Where a payment keeps its tax document.
struct StoredFields {
    Field<int> kind;
    Field<qint64> number;
    Field<qint64> partner;
    Field<QString> partner_name;
    Field<Date> issued;
    Field<QString> heading;
};

// The book is told by its address, so `book` has to be the shared object that PaymentBook::of
// refers to. A copy of cash_book would get the fields of PLATBY.
StoredFields fields_of(const PaymentBook& book) {
    if (&book == &cash_book)
        return {POKLADNA::TDDPO, POKLADNA::CDDPO,    POKLADNA::CFMPO,
                POKLADNA::NAZPO, POKLADNA::VYSTDDPO, POKLADNA::POZNDDPO};
    return {PLATBY::TDDPL, PLATBY::CDDPL, PLATBY::CFMPL, PLATBY::ADRPL, PLATBY::VYSTDDPL, PLATBY::POZNDDPL};
}

/// Never 0, which marks a payment without a document.
qint64 next_number(const Row& dodf) {
    // DCDDPL holds the next number to give out. A counter of 0 gives 1, and write_dd_pl then
    // leaves 2 in it.
    return std::max<qint64>(dodf[DODF::DCDDPL], 1);
}

QString title_of(AdvanceDocumentKind kind) {
    if (kind == AdvanceDocumentKind::DebitNote)
        return "D A Ň O V Ý    V R U B O P I S - k přijaté platbě";
    if (kind == AdvanceDocumentKind::CreditNote)
        return "D A Ň O V Ý    D O B R O P I S - k přijaté platbě";
    return "D A Ň O V Ý    D O K L A D - k přijaté platbě";
}

// Both early returns leave the transaction uncommitted, and the caller tells the user.
bool write_dd_pl(Kh& kh, const Row& payment, const Row& dd_pl) {
    const PaymentBook& book = PaymentBook::of(payment);
    const StoredFields stored = fields_of(book);
    Table& payments = kh.table(book.table);
    Transaction transaction(kh.session());
    auto row = payments.find(book.id, payment[book.id]);
    if (!row || !payments.lock_record(row->number()))
        return false;

    // Another station may have used the number that was shown.
    if ((*row)[stored.number] == 0) {
        // dd_pl[CISLO] is not used here. If 41 was shown and another station has taken it since,
        // the counter stands at 42: this payment gets 42 and the counter moves to 43. Both writes
        // share one transaction, so a number is not used up without its payment.
        Row dodf = kh.dodf();
        row->set(stored.number, next_number(dodf));
        kh.save_only_row(DODF::table, dodf.set(DODF::DCDDPL, (*row)[stored.number] + 1));
    }
    // These fields are overwritten at each store, while a number once given stays. Of the customer
    // only the partner's number goes back; dd_pl_of looks up the name and address by it again.
    payments.update(row->set(stored.kind, dd_pl[TYP])
                        .set(stored.partner, dd_pl[AFM_FCIS])
                        .set(stored.issued, dd_pl[DVYST])
                        .set(stored.heading, dd_pl[POZN]));
    announce_after(kh, transaction, payment[book.id]);
    transaction.commit();
    return true;
}

/// The issued invoice that the payment goes with: the one it paid, or else the one its variable symbol names, an
/// advance invoice before others.
std::optional<Row> invoice_of(Kh& kh, const PaymentBook& book, const Row& payment) {
    const Table& invoices = kh.table(FAKTURY::table);
    std::optional<Row> by_symbol;
    for (const Row& invoice : invoices.find_all(FAKTURY::CISFA, payment[book.variable_symbol])) {
        if (invoice[FAKTURY::SMEFA] != invoice_side::issued)
            continue;
        // Number, kind and period together identify the paid invoice, and a match ends the search.
        // The test against 0 keeps a payment without an invoice number from matching an invoice
        // whose number is 0.
        if (payment[book.invoice_number] != 0 && invoice[FAKTURY::SBOFA] == payment[book.invoice_number] &&
            invoice[FAKTURY::DRUFA] == payment[book.invoice_kind] &&
            invoice[FAKTURY::OBDFA] == payment[book.invoice_period])
            return invoice;
        // The first candidate stays until an advance invoice replaces it, and that one is not
        // replaced again: ordinary A, advance B, advance C gives B.
        if (!by_symbol || (invoice[FAKTURY::ZALOHOVA] && !(*by_symbol)[FAKTURY::ZALOHOVA]))
            by_symbol = invoice;
    }
    // Symbol 0 names no invoice, although invoices without a symbol share it. The test stands
    // after the loop because the paid invoice may itself have symbol 0 and is still found there by
    // its number.
    if (payment[book.variable_symbol] == 0)
        return {};
    return by_symbol;
}

/// The customer of the invoice whole: from the address book when it names a partner there, else as the issued
/// document or the invoice has it.
void take_invoice_customer(Kh& kh, Row& dd_pl, const Row& invoice) {
    if (const auto partner = kh.table(AFM::table).find(AFM::FCIS, invoice[FAKTURY::CFMFA]);
        partner && invoice[FAKTURY::CFMFA] != 0) {
        // take_customer leaves the partner's number alone, so it is set here, and store_dd_pl then
        // writes it to the payment.
        dd_pl.set(AFM_FCIS, invoice[FAKTURY::CFMFA]);
        take_customer(dd_pl, *partner);
        return;
    }
    // From here on AFM_FCIS and the registered office keep what they had. The last resort below
    // has no address either, only a name and the two identification numbers.
    if (const auto issued = kh.table(OPISY::table).find(OPISY::ID, invoice[FAKTURY::ID])) {
        dd_pl.set(AFM_FNA1, (*issued)[OPISY::ONA1])
            .set(AFM_FNA2, (*issued)[OPISY::ONA2])
            .set(AFM_FULI, (*issued)[OPISY::OULI])
            .set(AFM_FOBE, (*issued)[OPISY::OOBE])
            .set(AFM_FPSC, (*issued)[OPISY::OPSC])
            .set(AFM_FICO, (*issued)[OPISY::OICO])
            .set(AFM_FDIC, (*issued)[OPISY::ODIC]);
        return;
    }
    dd_pl.set(AFM_FNA1, invoice[FAKTURY::AD1FA])
        .set(AFM_FICO, invoice[FAKTURY::ICOFA])
        .set(AFM_FDIC, invoice[FAKTURY::DIC]);
}

}

Row dd_pl_of(Kh& kh, const Row& payment) {
    const PaymentBook& book = PaymentBook::of(payment);
    const StoredFields stored = fields_of(book);
    Row dd_pl(Schema::make(DD_PL::columns));

    if (payment[stored.number] == 0) {
        const Row dodf = kh.dodf();
        dd_pl.set(TYP, int(AdvanceDocumentKind::TaxDocument)).set(CISLO, next_number(dodf));
        // A document is not issued before the payment that it is for was received.
        dd_pl.set(DVYST, std::max(kh.datum(), payment[book.date])).set(POZN, dodf[DODF::POZNDD]);
    } else {
        dd_pl.set(TYP, payment[stored.kind]).set(CISLO, payment[stored.number]);
        dd_pl.set(DVYST, payment[stored.issued]).set(POZN, payment[stored.heading]);
    }

    // These stand if neither lookup below finds a customer.
    dd_pl.set(AFM_FCIS, payment[stored.partner]).set(AFM_FNA1, payment[stored.partner_name]);
    // The address is looked up afresh for a stored document too, so a reprint shows the partner as
    // the address book has it now. The invoice is asked only when the payment itself names no
    // known partner.
    if (const auto partner = kh.table(AFM::table).find(AFM::FCIS, dd_pl[AFM_FCIS]); partner && dd_pl[AFM_FCIS] != 0)
        take_customer(dd_pl, *partner);
    else if (const auto invoice = invoice_of(kh, book, payment))
        take_invoice_customer(kh, dd_pl, *invoice);

    const bool foreign = payment[book.remainder.is_foreign];
    const Amounts amount = book.amount(payment);
    // A payment in crowns repeats its crown amount in CASTKAM with rate 1, so that CASTKAM, MENA
    // and KURS are filled in both cases.
    return dd_pl.set(VARS, payment[book.variable_symbol])
        .set(DUZP, payment[book.date])
        .set(CASTKA, amount.crowns)
        .set(CASTKAM, foreign ? amount.currency : amount.crowns)
        .set(MENA, foreign ? payment[book.currency] : crown_currency)
        .set(KURS, foreign ? payment[book.rate] : 1)
        .set(CAS0, payment[book.tax.cas0])
        .set(CAS1, payment[book.tax.cas1])
        .set(CAS2, payment[book.tax.cas2])
        .set(DAN1, payment[book.tax.dan1])
        .set(DAN2, payment[book.tax.dan2]);
}

// Empty fields of the partner are copied as well, so nothing of a customer filled in earlier
// remains. AFM_FCIS is left to the caller.
void take_customer(Row& dd_pl, const Row& partner) {
    dd_pl.set(AFM_FNA1, partner[AFM::FNA1])
        .set(AFM_FNA2, partner[AFM::FNA2])
        .set(AFM_FULI, partner[AFM::FULI])
        .set(AFM_FOBE, partner[AFM::FOBE])
        .set(AFM_FPSC, partner[AFM::FPSC])
        .set(AFM_FICO, partner[AFM::FICO])
        .set(AFM_FDIC, partner[AFM::FDIC])
        .set(AFM_FSULI, partner[AFM::FSULI])
        .set(AFM_FSOBE, partner[AFM::FSOBE]);
}

void print_dd_pl(Kh& kh, const Row& dd_pl) {
    tiskw(kh, PrintJob("r_dd_pl")
                  .record("dd_pl", dd_pl)
                  .value("tx_nadpis", kh.tx(title_of(AdvanceDocumentKind(dd_pl[TYP]))))
                  .value("sazba1", tx_sazba(kh.firm().cfsd1))
                  .value("sazba2", tx_sazba(kh.firm().cfsd2)));
}

bool store_dd_pl(Kh& kh, const Row& payment, const Row& dd_pl) {
    // The refusal is shown after write_dd_pl has returned, when its transaction is no longer open.
    return write_dd_pl(kh, payment, dd_pl) || kh.refuse(kh.tx("Oprava nebyla uložena."));
}

}
