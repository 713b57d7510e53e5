/*
 * Books a small January 2014 of documents at a test station: a cash receipt, a cash expense and
 * five invoices, two of them paid through the bank. Each helper fills a document field by field,
 * lets it work out its accounting, and then books it with what zamkni_hkf returns for its book.
 * The order within a document matters, since later steps read fields set by earlier ones.
 * book_invoice hands back its finished row so that pay_by_bank can pair a payment with it.
 */
#include "dictionary/afm.h"
#include "posting/banka.h"
#include "posting/faktura.h"
#include "posting/kinds.h"
#include "posting/pokladna.h"
#include "posting/vat_breakdown.h"
#include "support/sample_firm.h"

namespace vorn {
namespace {

// The total is taken as already including VAT, and all of it goes to the basic rate. The breakdown
// is written into `document` itself, so the caller's row changes.
void split_at_basic_rate(Kh& kh, Row& document, const TaxFields& fields, const Decimal& total) {
    VatBreakdown(document, fields, VatRates::of_firm(kh), VatBreakdown::Regime::Included, total).all_at(VatRate::Basic);
}

/// A posted receipt, or with a negative amount an expense, of a partner of the address book unless `number` is 0.
void post_cash(Kh& kh, int day, const QString& partner, const QString& purpose, const Decimal& amount,
               qint64 number = 0) {
    using namespace POKLADNA;
    Pokladna document(kh);
    document.set(OZNPO, "P1")
        .set(OBDPO, 201401)
        .set(DATPO, Date(2014, 1, day))
        .set(NAZPO, partner)
        .set(CFMPO, number)
        .set(NAZ2PO, purpose);
    // The sign only chooses the pair of fields, and the amount is stored without it: -1'452 puts
    // 1'452 into CASPOV and CASPOVM.
    document.set(amount > 0 ? CASPOP : CASPOV, amount.abs()).set(amount > 0 ? CASPOPM : CASPOVM, amount.abs());
    // The number follows from the day, 14003 for day 3, so two cash documents on one day would get
    // the same number.
    document.set(TYPPO, payment_type::tax_document).set(DDDPO, amount > 0 ? "B6" : "A1").set(CISPO, 14000 + day);
    split_at_basic_rate(kh, document.set(DRFPO, document_type::write_off), cash_tax, amount.abs());
    document.uloz();
    document.uctovat();
    document.post(zamkni_hkf(kh, {Book::Cash}), document.amount());
}

struct Partner {
    qint64 number;
    QString name;
    QString town;
};

/// The partner goes into the address book on its first invoice. In euros when a rate is given.
Row book_invoice(Kh& kh, const QString& kind, qint64 symbol, const Partner& partner, const QString& purpose,
                 const Decimal& amount, const Decimal& rate = 0) {
    using namespace FAKTURY;
    Table& partners = kh.table(AFM::table);
    // An invoice for a number already in the address book adds no second row and leaves the stored
    // name and town as they are.
    if (!partners.find(AFM::FCIS, partner.number))
        partners.append(partners.blank()
                            .set(AFM::FCIS, partner.number)
                            .set(AFM::FNA1, partner.name)
                            .set(AFM::FOBE, partner.town)
                            .set(AFM::FSPL, 14));
    Faktura invoice(kh);
    // Only the first letter goes to nova: "OF" and "OE" both give "O", "DF" gives "D". The full
    // kind is set in DRUFA afterwards.
    invoice.nova(kind.left(1));
    invoice.set(DRUFA, kind).set(CISFA, symbol).set(CFMFA, partner.number).set(AD1FA, partner.name);
    invoice.set(AD2FA, purpose).set(CASFA, amount);
    invoice.set(PRIFA, Date(2014, 1, 6)).set(DUZPFA, Date(2014, 1, 6)).set(DATFA, Date(2014, 1, 20));
    if (rate == 0) {
        split_at_basic_rate(kh, invoice.row, invoice_tax, amount);
    } else {
        // This replaces the CASFA set above, which still held euros: 1'200 at 27.425 leaves 1'200
        // in CASMFA and 32'910 in CASFA.
        invoice.set(CIZMFA, true).set(MENAFA, "EUR").set(KURSFA, rate).set(CASMFA, amount).set(CASFA, amount * rate);
        // CASFA0 copies the converted amount, so it must follow the line above. This branch makes
        // no split by VAT rate.
        invoice.set(DDDFA, "B1").set(CASFA0, invoice[CASFA]);
    }
    invoice.uctovat();
    invoice.book(zamkni_hkf(kh, {Book::Invoices}));
    return invoice.row;
}

void pay_by_bank(Kh& kh, const Row& invoice) {
    Banka item(kh);
    item.cvupl3 = 1;
    const bool received = invoice[FAKTURY::SMEFA] == invoice_side::received;
    item.set(PLATBY::BANPL, "B1").set(PLATBY::DATPL, Date(2014, 1, 14)).set(PLATBY::ADRPL, invoice[FAKTURY::AD1FA]);
    item.set(PLATBY::CFMPL, invoice[FAKTURY::CFMFA]);
    // A payment of a received invoice is negative: 36'300 is stored as -36'300, while an issued
    // invoice keeps its sign.
    item.set(PLATBY::CISPL, invoice[FAKTURY::CISFA]).set(PLATBY::CASPL, invoice[FAKTURY::CASFA] * (received ? -1 : 1));
    item.sparovat(invoice);
}

}

void sample_firm_posting(TestStation& station) {
    Kh& kh = station.kh;
    post_cash(kh, 3, "Maloobchodní prodej", "Tržba za týden", 48'400);
    // The partner's address comes with the staged invoices.
    post_cash(kh, 7, "Papírnictví Růžička", "Kancelářské potřeby", -1'452, 101);

    const Partner dvorak{21, "Stavby Dvořák a.s.", "Písek"};
    pay_by_bank(kh, book_invoice(kh, "OF", 2014001, dvorak, "Spojovací materiál", 121'000));
    pay_by_bank(kh, book_invoice(kh, "DF", 880412, {22, "Hutní sklady s.r.o.", "Ostrava"}, "Doprava oceli", 36'300));
    // These stay unpaid.
    book_invoice(kh, "OF", 2014002, {23, "Zámečnictví Kříž", "Tábor"}, "Nářadí", 18'150);
    book_invoice(kh, "DF", 55107, {24, "Jihočeská energie a.s.", "České Budějovice"}, "Revize rozvodů", 9'680);
    book_invoice(kh, "OE", 2014003, {25, "Eisenwaren Huber GmbH", "Passau"}, "Kování", 1'200, 27.425_d);
}

}
