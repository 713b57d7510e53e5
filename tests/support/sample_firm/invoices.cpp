/*
 * Adds two partners and stages four invoices for them through the program's own entry logic. Each
 * invoice takes its partner from the table, gets its fields, is split by VAT, gets a proposed
 * posting and is saved, in that order. The partners must therefore be stored first.
 */
#include "dictionary/afm.h"
#include "invoices/staged_entry.h"
#include "posting/tax_fields.h"
#include "posting/vat_breakdown.h"
#include "support/sample_firm.h"

namespace vorn {
namespace {

// Both tax numbers derive from the partner's number: 101 gives the company number 25000101 and
// "CZ25000101".
void add_partner(Kh& kh, qint64 number, const QString& name, const QString& account) {
    Table& partners = kh.table(AFM::table);
    partners.append(partners.blank()
                        .set(AFM::FCIS, number)
                        .set(AFM::FNA1, name)
                        .set(AFM::FICO, int(25'000'000 + number))
                        .set(AFM::FDIC, QString("CZ%1").arg(25'000'000 + number))
                        .set(AFM::FUCT, account)
                        .set(AFM::FUCT2, "19-2000145399/0800")
                        .set(AFM::FSPL, 21));
}

/// A staged invoice of the partner, split at the basic rate and with its proposed posting.
void stage(Kh& kh, const QString& mode, qint64 symbol, qint64 partner, const QString& purpose, const Decimal& amount) {
    using namespace FAKTURY;
    // The result of staging_mode is dereferenced unchecked, so the mode must be one that it knows.
    StagedEntry entry(kh, *staging_mode(mode));
    entry.take_partner(*kh.table(AFM::table).find(AFM::FCIS, partner));
    entry.faktura.set(CISFA, symbol).set(AD2FA, purpose).set(CASFA, amount).set(PRIFA, Date(2014, 1, 27));
    entry.receipt_date_left();
    // The amount includes the VAT: at a basic rate of 21 %, 1 452 splits into a base of 1 200 and
    // a tax of 252.
    VatBreakdown(entry.faktura.row, invoice_tax, VatRates::of_firm(kh), VatBreakdown::Regime::Included, amount)
        .all_at(VatRate::Basic);
    // Comes after the split, so that the posting is proposed from an invoice whose VAT fields are
    // filled.
    entry.faktura.uctovat();
    entry.uloz(true);
}

}

void sample_firm_invoices(TestStation& station) {
    Kh& kh = station.kh;
    add_partner(kh, 101, "Papírnictví Růžička s.r.o.", "2400187622/2010");
    add_partner(kh, 102, "Stavební družstvo Beroun", "107-4410230267/0100");
    // The amounts are chosen to split evenly at 21 %: 3 630 has a base of 3 000 and 24 200 one of
    // 20 000.
    stage(kh, "D", 2014101, 101, "Kancelářské potřeby", 1'452);
    stage(kh, "D", 2014102, 101, "Tonery", 3'630);
    stage(kh, "O", 2014201, 102, "Montáž regálů", 24'200);
    stage(kh, "N", 2014301, 102, "Regály ze skladu", 12'100);
}

}
