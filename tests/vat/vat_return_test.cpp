/*
 * Checks how tax documents are gathered from the firm's tables, put into classes and summed into
 * the numbered rows of a VAT return. The fixture's helpers store rows straight into the invoice,
 * cash, bank and other-document tables; collect() turns them into tax rows, and computed() passes
 * those rows on to the return. Documents, and changes to their kinds, must be stored before the
 * collection runs. The expected texts name documents by a number the helpers share, so the order
 * of helper calls in a test matters. Two tests work on a bare VatReturn without an installation.
 */
#include "vat/vat_return.h"

#include "dictionary/afm.h"
#include "dictionary/dandok.h"
#include "dictionary/dane_id.h"
#include "dictionary/danej.h"
#include "dictionary/faktury.h"
#include "dictionary/idoklady.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "support/test_installation.h"
#include "vat/tax_documents.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::ElementsAre;

/// A few documents of the template firm, stored straight into their tables.
struct TaxDocumentsTest : testing::Test, TestInstallation {
    // The amounts go into the second-rate fields and the total is their sum. The date is the tenth
    // of the period's month, so 201404 gives 10 April 2014. A test that needs other fields sets
    // them on the returned row and must then update the table itself.
    Row invoice(const char* side, const char* kind, int period, Decimal base2, Decimal vat2) {
        Table& table = kh.table(FAKTURY::table);
        return table.append(table.blank()
                                .set(FAKTURY::SMEFA, side)
                                .set(FAKTURY::DRUFA, QString(side) + "F")
                                .set(FAKTURY::SBOFA, ++number)
                                .set(FAKTURY::OBDFA, period)
                                .set(FAKTURY::DUZPFA, Date(period / 100, period % 100, 10))
                                .set(FAKTURY::DDDFA, kind)
                                .set(FAKTURY::CASFA, base2 + vat2)
                                .set(FAKTURY::CASFA2, base2)
                                .set(FAKTURY::DANFA2, vat2));
    }
    // With assignment 1 the tax belongs to the return of return_period, or to the document's own
    // period when that is 0; with 2 it waits for an additional return. The row must already be
    // stored, as this only updates it.
    void assign(Row row, int assignment, int return_period) {
        kh.table(FAKTURY::table).update(row.set(FAKTURY::DDPRIZ, assignment).set(FAKTURY::DDOBDFA, return_period));
    }
    Row cash(const char* kind, int period, Decimal base1, Decimal vat1) {
        Table& table = kh.table(POKLADNA::table);
        return table.append(table.blank()
                                .set(POKLADNA::OZNPO, "P1")
                                .set(POKLADNA::CVUPO, ++number)
                                .set(POKLADNA::TYPPO, "D")
                                .set(POKLADNA::OBDPO, period)
                                .set(POKLADNA::DDDPO, kind)
                                .set(POKLADNA::CASPO1, base1)
                                .set(POKLADNA::DANPO1, vat1));
    }
    Row bank(const char* kind, int period, Decimal base0) {
        Table& table = kh.table(PLATBY::table);
        return table.append(table.blank()
                                .set(PLATBY::BANPL, "B1")
                                .set(PLATBY::CVUPL, ++number)
                                .set(PLATBY::TYPPL, "D")
                                .set(PLATBY::OBDPL, period)
                                .set(PLATBY::DDDPL, kind)
                                .set(PLATBY::CASPL0, base0));
    }
    void other_tax_document(int first, int last, Decimal base2, Decimal vat2, int assignment = 0, int period = 0) {
        Table& table = kh.table(DANEJ::table);
        table.append(table.blank()
                         .set(DANEJ::OBDOBI1, first)
                         .set(DANEJ::OBDOBI2, last)
                         .set(DANEJ::DRUDD, "A1")
                         .set(DANEJ::SMEDD, "N")
                         .set(DANEJ::CISDD, ++number)
                         .set(DANEJ::CASDD2, base2)
                         .set(DANEJ::DANDD2, vat2)
                         .set(DANEJ::DDPRIZ, assignment)
                         .set(DANEJ::DDOBD, period));
    }

    // Each call makes a new collection from the tables as they stand, so documents stored later
    // show only in a later call.
    MemoryRows collect(int from, int to, ReturnKind kind = ReturnKind::Regular, bool kept_out = false) {
        return TaxCollection(kh, {from, to}, kind).doklady(kept_out);
    }
    VatReturn computed(int from, int to, ReturnKind kind = ReturnKind::Regular) {
        const MemoryRows dane = collect(from, to, kind);
        return dp_2011(kh, dane, {from, to}, kind, 18);
    }
    // The code must already be in the table of kinds, as the found row is dereferenced at once.
    // The edit touches a copy, which update() then writes back.
    void set_kind(const char* code, const std::function<void(Row&)>& edit) {
        Table& kinds = kh.table(DANDOK::table);
        Row kind = *kinds.find(DANDOK::DRUDD, code);
        edit(kind);
        kinds.update(kind);
    }

    // The last number given out, counted across the tables: two invoices followed by a bank
    // payment get 1, 2 and 3.
    qint64 number = 0;
};

// Writes a row as side and number, class, then base, tax and posted tax. "D2 2 0,00/0,00/420,00"
// is document 2 in class 2: nothing taxed in this return, but 420 posted in its months.
QStringList classes(const MemoryRows& dane) {
    QStringList listed;
    dane.scan([&](const Row& row) {
        listed << QString("%1%2 %3 %4/%5/%6")
                      .arg(row[DANE::sme], QString::number(row[DANE::sbo]), QString::number(row[DANE::tridit]),
                           row[DANE::cas].to_text(), row[DANE::dan].to_text(), row[DANE::dan_uc].to_text());
    });
    return listed;
}

TEST_F(TaxDocumentsTest, ClassesEachDocumentByWhereItsPostingAndItsTaxFall) {
    invoice("D", "A1", 201404, 1000, 210);                                         // 1: posted and taxed here
    assign(invoice("D", "A1", 201404, 2000, 420), 1, 201407);                      // 2: taxed in a later return
    assign(invoice("D", "A1", 201403, 3000, 630), 1, 201405);                      // 3: posted before, taxed here
    assign(invoice("D", "A1", 201404, 4000, 840), 2, 201405);                      // 4: kept for an additional return
    assign(invoice("D", "A1", 201404, 5000, 1050), 1, 0);                          // 5: no period, so its own
    assign(invoice("O", "B6", 201404, -100, -21).set(FAKTURY::DOBROPIS, 1), 0, 0); // 6: a credit note not confirmed

    // Class 0 is both posted and taxed in these months, 1 only taxed, 2 only posted. Invoice 3
    // from March therefore brings its base and tax but no posted tax, while document 6 gives no
    // row at all.
    const MemoryRows regular = collect(201404, 201406);
    EXPECT_THAT(classes(regular),
                ElementsAre("D1 0 1000,00/210,00/210,00", "D2 2 0,00/0,00/420,00", "D3 1 3000,00/630,00/0,00",
                            "D4 2 0,00/0,00/840,00", "D5 0 5000,00/1050,00/1050,00"));
    EXPECT_TRUE(prompts.has_shown("Dodavatelské faktury: 2\nOdběratelské faktury: 0"));
    // The additional return takes only what was kept for it, and the unconfirmed credit note assigned to it.
    assign(kh.table(FAKTURY::table).read(6), 2, 201404);
    // Invoice 4 gave the regular return only its posted tax of 840; here its base and tax come
    // too.
    EXPECT_THAT(classes(collect(201404, 201406, ReturnKind::Additional)),
                ElementsAre("D4 0 4000,00/840,00/840,00", "O6 0 -100,00/-21,00/-21,00"));
}

TEST_F(TaxDocumentsTest, LeavesOutAdvanceInvoicesWhoseTaxDocumentIsThePayment) {
    Table& invoices = kh.table(FAKTURY::table);
    // Invoices 1 and 2 are advances and must give no row, while payment 3 of the same kind B0
    // does, so the advance counts once.
    invoices.update(invoice("O", "B0", 201401, 0, 0).set(FAKTURY::ZALOHOVA, true).set(FAKTURY::CASFA0, 12'100));
    Row kept = invoice("O", "B0", 201401, 0, 0);
    invoices.update(kept.set(FAKTURY::ZALOHOVA, true).set(FAKTURY::CASFA0, 500));
    // Assigning the advance to an additional return must not bring it back: it is neither counted
    // in the message nor collected for 201402.
    assign(kept, 2, 201402);
    bank("B0", 201401, 300);
    invoice("O", "B6", 201401, 1000, 210);
    EXPECT_THAT(classes(collect(201401, 201403)), ElementsAre("B3 0 300,00/0/0", "O4 0 1000,00/210,00/210,00"));
    EXPECT_FALSE(prompts.has_shown("Odběratelské faktury: 1"));
    EXPECT_TRUE(collect(201402, 201402, ReturnKind::Additional).is_empty());
}

TEST_F(TaxDocumentsTest, GivesARowForEachRateAndFindsThePartnersVatId) {
    Table& partners = kh.table(AFM::table);
    partners.append(partners.blank().set(AFM::FCIS, 7).set(AFM::FDIC, " de123456789 "));
    // One invoice with amounts in three rates must give three rows. The 15 % part has tax but no
    // base and still counts, while the second invoice, all zeros, adds nothing.
    Row mixed = invoice("D", "A1", 201404, 1000, 210);
    kh.table(FAKTURY::table).update(mixed.set(FAKTURY::CASFA0, 50).set(FAKTURY::DANFA1, 15).set(FAKTURY::CFMFA, 7));
    invoice("D", "A1", 201404, 0, 0);
    const MemoryRows dane = collect(201404, 201404);
    ASSERT_EQ(dane.count(), 3);
    const auto rates = dane.rows();
    EXPECT_EQ(rates[0][DANE::saz], 0);
    EXPECT_EQ(rates[1][DANE::saz], 15);
    EXPECT_EQ(rates[1][DANE::cas], 0);
    EXPECT_EQ(rates[2][DANE::saz], 21);
    // The partner is found through number 7. Its id is trimmed and put into capitals, and the
    // country is expected to equal the first two letters.
    EXPECT_EQ(rates[2][DANE::dic], "DE123456789");
    EXPECT_EQ(rates[2][DANE::stat], "DE");
    EXPECT_EQ(rates[2][DANE::obd], 201404);
}

TEST_F(TaxDocumentsTest, CountsAnOtherTaxDocumentInEachMonthOfItsValidity) {
    other_tax_document(201401, 201412, 100, 21);
    // Valid only in January 2013 but assigned to 201312, so it gives the single December row. The
    // first document gives one row for each month from January to June, each dated on the month's
    // last day.
    other_tax_document(201301, 201301, 100, 21, 1, 201312);
    QStringList dates;
    collect(201311, 201406).scan([&](const Row& row) { dates << row[DANE::dat].to_text(); });
    // The range crosses a year's end, where 201312 must be followed by 201401 and not by 201313.
    EXPECT_THAT(months_of({201311, 201402}), ElementsAre(201311, 201312, 201401, 201402));
    EXPECT_THAT(dates, ElementsAre("31.12.2013", "31.01.2014", "28.02.2014", "31.03.2014", "30.04.2014", "31.05.2014",
                                   "30.06.2014"));
}

TEST_F(TaxDocumentsTest, LeavesOutTheKindsKeptOutOfTheReturn) {
    invoice("D", "AN", 201404, 1000, 210);
    invoice("D", "ZZ", 201404, 500, 105);
    invoice("D", "A1", 201404, 100, 21);
    // Kind AN stays out, but the unknown kind ZZ is still collected beside A1, which makes two
    // rows.
    EXPECT_EQ(collect(201404, 201404).count(), 2);
    EXPECT_EQ(prompts.last_text(), "Počet daňových dokladů mimo přiznání je:          1.");
    // ZZ is listed here as well, so an unknown kind appears in both collections.
    const MemoryRows outside = collect(201404, 201404, ReturnKind::Regular, true);
    EXPECT_THAT(classes(outside), ElementsAre("D1 0 1000,00/210,00/210,00", "D2 0 500,00/105,00/105,00"));
}

TEST_F(TaxDocumentsTest, SumsTheRowsOfEachKindIntoTheReturnAndRoundsOnlyTheSums) {
    // Two taxes of 0.30 show when rounding happens: row 1 sums 0.30 + 0.30 + 168 - 500 = -331.40,
    // giving -331, while rounding each document first would give -332.
    invoice("O", "B6", 201404, 1, Decimal::from_units(30, 2));
    invoice("O", "B6", 201404, 1, Decimal::from_units(30, 2));
    Row reverse = invoice("D", "AP", 201404, Decimal::from_units(1000040, 2), Decimal::from_units(210008, 2));
    cash("A2", 201404, 1000, 150);
    set_kind("A3", [](Row& kind) { kind.set(DANDOK::R9_OD2, 7); });
    invoice("D", "A3", 201404, 2000, 420);
    bank("A9", 201404, 777);
    bank("B4", 201404, 300);
    // Row 25 takes only the cash document without tax, 400. The one with tax 90 goes to row 2, and
    // the invoice, whose set row 7 is not used, goes to row 1.
    set_kind("B5", [](Row& kind) { kind.set(DANDOK::R9_PR1, 25).set(DANDOK::R9_PR2, 7); });
    cash("B5", 201404, 400, 0);
    cash("B5", 201404, 600, 90);
    invoice("O", "B5", 201404, 800, 168);
    invoice("O", "BI", 201404, -2000, -500);
    invoice("D", "ZZ", 201404, 9, 1);

    const VatReturn r = computed(201404, 201404);
    EXPECT_TRUE(prompts.has_shown("Chybný druh daňového dokladu: 'ZZ'\nDoklad: Dod.f. DF-12."));
    EXPECT_EQ(r["R01Z"], 800 + 2 - 2000);
    EXPECT_EQ(r["R01D"], 168 + 1 - 500);
    EXPECT_EQ(r["R10Z"], 10000);
    EXPECT_EQ(r["R10D"], 2100);
    // The reverse-charge purchase is entered twice, as tax due in row 10 and as a deduction in row
    // 43.
    EXPECT_EQ(r["R43Z"], 10000);
    EXPECT_EQ(r["R43D"], 2100);
    EXPECT_EQ(r["R41Z"], 1000);
    EXPECT_EQ(r["R41K"], 150);
    EXPECT_EQ(r["R41D"], 0);
    EXPECT_EQ(r["R40Z"], 2000); // a row that the deduction does not accept falls back to 40
    EXPECT_EQ(r["R47Z"], 2000);
    EXPECT_EQ(r["R47D"], 420);
    EXPECT_EQ(r["R30Z"], 777);
    EXPECT_EQ(r["R50Z"], 300);
    EXPECT_EQ(r["R25Z"], 400);
    EXPECT_EQ(r["R02Z"], 600);
    EXPECT_EQ(r["R02D"], 90);
    // The negative tax of kind BI lowers row 1 and also appears here with its sign turned.
    EXPECT_EQ(r["R33D"], 500);
    EXPECT_FALSE(r.udaje_ne);
    EXPECT_EQ(r.koef_v, 0);
    EXPECT_EQ(r.napm, " 4");
}

TEST(VatReturnTest, NamesItsPeriodAsTheFilingDoes) {
    // A single month fills only the month, padded to two places, and a whole quarter only the
    // quarter. January to February is neither, so both stay empty.
    const std::tuple<int, int, const char*, const char*> cases[] = {
        {201403, 201403, " 3", ""}, {201404, 201406, "", "2"}, {201401, 201402, "", ""}, {201410, 201412, "", "4"}};
    for (const auto& [from, to, month, quarter] : cases) {
        VatReturn r;
        set_period_texts(r, {from, to});
        EXPECT_EQ(r.napr, "2014");
        EXPECT_EQ(r.napm, month) << from;
        EXPECT_EQ(r.napq, quarter) << from;
    }
}

TEST(VatReturnTest, SumsTheDeductionAndTheTaxDue) {
    VatReturn r;
    r["R01D"] = 5000;
    r["R40D"] = 1000;
    r["R41K"] = 1001;
    r.koef_z = Decimal::from_units(955, 1);
    r.prepocet();
    EXPECT_EQ(r["R46K"], 1001);
    // The coefficient is 95.5 %: 1001 * 0.955 = 955.955, rounded to 956. With the full deduction
    // of 1000 that makes 1956, leaving 5000 - 1956 = 3044 to pay.
    EXPECT_EQ(r["R52D"], 956);
    EXPECT_EQ(r["R63D"], 1956);
    EXPECT_EQ(r["R64D"], 3044);
    EXPECT_EQ(r["R65D"], 0);
    r["R61D"] = 4000;
    r.prepocet();
    // Tax due falls to 5000 - 4000 = 1000, below the deduction of 1956, so the 956 moves to row 65
    // and row 64 must be cleared. An additional return puts the same difference, signed, into row
    // 66.
    EXPECT_EQ(r["R62D"], 1000);
    EXPECT_EQ(r["R64D"], 0);
    EXPECT_EQ(r["R65D"], 956);
    r.dp_druh = ReturnKind::Additional;
    r.prepocet();
    EXPECT_EQ(r["R65D"], 0);
    EXPECT_EQ(r["R66D"], -956);
}

TEST_F(TaxDocumentsTest, GivesPurchaseKindsOfTheReverseChargeTheirRows) {
    // Wrong rows are set first, so the test proves that existing values are replaced and not just
    // blanks filled.
    set_kind("AP", [](Row& kind) { kind.set(DANDOK::R9_PR2, 3).set(DANDOK::R9_OD2, 40); });
    set_reverse_charge_rows(kh);
    const Row kind = *kh.table(DANDOK::table).find(DANDOK::DRUDD, "AP");
    EXPECT_EQ(kind[DANDOK::R9_PR2], 10);
    EXPECT_EQ(kind[DANDOK::R9_OD2], 43);
    EXPECT_EQ((*kh.table(DANDOK::table).find(DANDOK::DRUDD, "BP"))[DANDOK::R9_PR2], 25);
}

}
}
