/*
 * Checks the two lists filed beside the VAT return, the EC sales list and the reverse-charge
 * statement, first as rows gathered from documents and then as XML. The fixture stores the firm's
 * filing data, and its helpers add partners and invoices whose fields decide what is listed.
 * hlaseni_eu and pdp_zaz turn a range of periods into rows in memory, which listed and statement
 * shorten to one text per line. The filings take such rows as they stand, so a test can change
 * them or build them by hand first.
 */
#include "dictionary/afm.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/faktury.h"
#include "dictionary/pdp_cis.h"
#include "dictionary/pdp_zaz.h"
#include "dictionary/pokladna.h"
#include "platform/base/code_page.h"
#include "support/portal_schemas.h"
#include "support/test_installation.h"
#include "vat/ec_sales_list.h"
#include "vat/reverse_charge_statement.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::ElementsAre;

/// A small legal person with its filing data, its partners and its issued invoices.
struct ListsTest : testing::Test, TestInstallation {
    ListsTest() {
        change_firm(kh.dod().set(DOD::DDIC, "CZ12345678"));
        // The country is stored as cz. The EC sales list files it unchanged, while the
        // reverse-charge statement writes ČESKÁ REPUBLIKA.
        kh.save_only_row(DODN::table, kh.dodn()
                                          .set(DODN::DPHCFU, "451")
                                          .set(DODN::DPHCFU2, "2001")
                                          .set(DODN::DPHTYP, "P")
                                          .set(DODN::DPHPOJ, "Alfa")
                                          .set(DODN::DPHPOD, "s.r.o.")
                                          .set(DODN::DPHOBE, "Plzeň")
                                          .set(DODN::DPHPSC, "301 00")
                                          .set(DODN::DPSTAT, "cz")
                                          .set(DODN::DPHS_PRI, "Nová")
                                          .set(DODN::DPHS_TEL, "377123456")
                                          .set(DODN::DPHZ_CIS, "K-17"));
    }
    qint64 partner(const QString& dic) {
        Table& partners = kh.table(AFM::table);
        // Numbered from the count of partners, which are not removed during a test, so a later
        // partner does not reuse an earlier number.
        const qint64 number = partners.count() + 1;
        partners.append(partners.blank().set(AFM::FCIS, number).set(AFM::FDIC, dic));
        return number;
    }
    Row invoice(qint64 customer, const char* kind, Decimal base, int period = 201404, const char* side = "O") {
        Table& table = kh.table(FAKTURY::table);
        // The ID starts with O on both sides, issued and received, and the number behind it tells
        // the invoices apart. DUZPFA stays at 9 April whatever the period, so a test of periods
        // rests on OBDFA and DDOBDFA.
        return table.append(table.blank()
                                .set(FAKTURY::ID, QString("O%1").arg(table.record_count() + 1))
                                .set(FAKTURY::SMEFA, side)
                                .set(FAKTURY::DRUFA, QString(side) + "F")
                                .set(FAKTURY::SBOFA, table.record_count() + 1)
                                .set(FAKTURY::OBDFA, period)
                                .set(FAKTURY::DUZPFA, Date(2014, 4, 9))
                                .set(FAKTURY::CFMFA, customer)
                                .set(FAKTURY::DDDFA, kind)
                                .set(FAKTURY::CASFA0, base));
    }
};

QStringList listed(const MemoryRows& lines) {
    QStringList shown;
    lines.scan([&](const Row& line) {
        // The list is padded to full pages, and the padding lines have a count of 0; they are
        // skipped here. The text reads page/line, country, number, supply code, count and amount.
        if (line[SOUHRN::POCET] != 0)
            shown << QString("%1/%2 %3 %4 %5 %6x %7")
                         .arg(line[SOUHRN::STRANA])
                         .arg(line[SOUHRN::RADEK])
                         .arg(line[SOUHRN::ZEME], line[SOUHRN::DIC], line[SOUHRN::KOD_PLNENI])
                         .arg(line[SOUHRN::POCET])
                         .arg(line[SOUHRN::CASTKA].to_text());
    });
    return shown;
}

TEST_F(ListsTest, TheEcSalesListSumsTheSuppliesOfEachCustomerAndCode) {
    // The leading blank and the small letters must not split this customer off: the line is listed
    // as DE 123456789.
    const qint64 german = partner(" de123456789");
    invoice(german, "B1", Decimal::from_units(100030, 2));
    invoice(german, "B1", Decimal::from_units(200030, 2));
    invoice(german, "B2", 500);
    // The credit note lowers the sum and still raises the count to 3. The amounts add up to
    // 1000.30 + 2000.30 - 300 = 2700.60, listed as 2701; rounding before adding would give 2700.
    invoice(german, "B1", -300); // a credit note
    invoice(partner("SK2020202020"), "ZZ", 700);
    // From here on nothing may be listed: a domestic partner, a partner without a DIČ, the kind
    // B6, a period after the range and an invoice marked ZALOHOVA.
    invoice(partner("CZ12345679"), "B1", 1);
    invoice(partner(""), "B1", 1);
    invoice(german, "B6", 1);
    invoice(german, "B1", 1, 201407);
    kh.table(FAKTURY::table).update(invoice(german, "B1", 1).set(FAKTURY::ZALOHOVA, true));

    const MemoryRows lines = hlaseni_eu(kh, {201404, 201406});
    EXPECT_THAT(listed(lines),
                ElementsAre("1/1 DE 123456789 0 3x 2701", "1/2 DE 123456789 3 1x 500", "1/3 SK 2020202020 0 1x 700"));
    // Three lines are filled, and padding brings the list to two pages of 20.
    EXPECT_EQ(lines.count(), 40);
}

TEST_F(ListsTest, TheEcSalesListFillsItsLastPageAndHasTwoAtLeast) {
    // Given as customers, lines and pages. A page is added as soon as the last one is full, so 40
    // customers need 60 lines on 3 pages and not 40 on 2. With 20 customers the added page is the
    // second, which the minimum asks for anyway.
    const std::tuple<int, int, int> cases[] = {{0, 40, 2}, {5, 40, 2}, {20, 40, 2}, {25, 40, 2}, {40, 60, 3}};
    for (const auto& [customers, lines, pages] : cases) {
        // The invoices of the previous case are removed, so the list holds the customers of this
        // case alone. The partners may stay, since without invoices they add no line.
        kh.table(FAKTURY::table).remove_where([](const Row&) { return true; });
        for (int customer = 0; customer < customers; ++customer)
            invoice(partner(QString("DE%1").arg(100 + customer)), "B1", 10);
        const MemoryRows list = hlaseni_eu(kh, {201404, 201404});
        EXPECT_EQ(list.count(), lines) << customers;
        EXPECT_EQ(list.rows().back()[SOUHRN::STRANA], pages) << customers;
        EXPECT_EQ(list.rows().back()[SOUHRN::RADEK], 20) << customers;
    }
    // Two months that form neither a single month nor a quarter are written out as text; the full
    // quarter needs none.
    EXPECT_EQ(other_period_text({201401, 201402}), "za období: 2014/01 - 2014/02");
    EXPECT_EQ(other_period_text({201401, 201403}), "");
}

TEST_F(ListsTest, TheEcSalesFilingHoldsTheLinesWithACount) {
    invoice(partner("DE123456789"), "B1", Decimal::from_units(100050, 2));
    MemoryRows lines = hlaseni_eu(kh, {201404, 201406});
    // A line that the user filled in without its supply code, and one of which they cleared all but the count.
    lines.update(lines.read(3).set(SOUHRN::ZEME, "AT").set(SOUHRN::DIC, "U1").set(SOUHRN::POCET, 1));
    lines.update(lines.read(4).set(SOUHRN::POCET, 2));
    // The firm's data are read from the settings, while the year, the quarter and the date are set
    // by the caller.
    EcSalesFiling filing = EcSalesFiling::nacti_hodnoty(kh);
    filing.rok = "2014";
    filing.ctvrtleti = "2";
    filing.d_poddp = Date(2014, 7, 20);
    // Lines are written by their count alone: the third has lost everything else and is still
    // filed, with a value of 0. A missing supply code, country or number is left out instead of
    // being written empty. The value 1000.50 is filed as 1001. Unlike in the other filings, the
    // two parts of the firm's name have their own attributes.
    EXPECT_EQ(decode(filing.generuj(kh, lines)),
              "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n"
              "<Pisemnost nazevSW=\"Tarvenix\" verzeSW=\"1.1.1\">\n"
              "<DPHSHV verzePis=\"01.01\">\n"
              "<VetaD k_uladis=\"DPH\" dokument=\"SHV\" rok=\"2014\" ctvrtleti=\"2\" shvies_forma=\"R\" "
              "d_poddp=\"20.07.2014\" />\n"
              "<VetaP typ_ds=\"P\" zkrobchjm=\"Alfa\" dodobchjm=\"s.r.o.\" c_ufo=\"451\" c_pracufo=\"2001\" "
              "dic=\"12345678\" naz_obce=\"Plzeň\" psc=\"30100\" stat=\"cz\" sest_prijmeni=\"Nová\" "
              "sest_telef=\"377123456\" zast_ev_cislo=\"K-17\" />\n"
              "<VetaR c_vat= \"123456789\" k_stat= \"DE\" k_pln_eu= \"0\" pln_hodnota= \"1001\" pln_pocet= \"1\" />\n"
              "<VetaR c_vat= \"U1\" k_stat= \"AT\" pln_hodnota= \"0\" pln_pocet= \"1\" />\n"
              "<VetaR pln_hodnota= \"0\" pln_pocet= \"2\" />\n"
              "</DPHSHV>\n"
              "</Pisemnost>\n");
    filing.shvies_forma = "N";
    // The quarter is still set in the filing, but the month takes its place in the record,
    // directly after the year.
    filing.mesic = "5";
    const QString follow_up = decode(filing.generuj(kh, lines));
    EXPECT_TRUE(follow_up.contains("rok=\"2014\" mesic=\"5\" shvies_forma=\"N\""));
    EXPECT_TRUE(follow_up.contains("pln_pocet= \"1\" />")) << "a line that cancels nothing has no mark";

    // Saved, it is what the portal takes; without the firm's DIČ it is refused before anything is asked.
    prompts.will_pick(path("SHV.XML"));
    // Has to succeed before the next check, which reads the file it wrote.
    ASSERT_TRUE(save_ec_sales_filing(kh, filing, lines, {.prefix = "DPHSHV_", .year = "2014", .month = "5"}));
    EXPECT_EQ(portal_refusals(path("SHV.XML")), "");
    filing.rok = "";
    EXPECT_FALSE(save_ec_sales_filing(kh, filing, lines, {.prefix = "DPHSHV_"}));
    EXPECT_TRUE(prompts.last_text().endsWith("Vyplňte rok, za který se podává."));
    // The year is put back, so the DIČ is the one setting still missing.
    filing.rok = "2014";
    filing.dic = "";
    EXPECT_FALSE(save_ec_sales_filing(kh, filing, lines, {.prefix = "DPHSHV_"}));
    EXPECT_TRUE(prompts.last_text().endsWith("vyplňte: DIČ (Firma)."));
    // The single request comes from the successful save; neither refusal has asked for a file.
    EXPECT_EQ(prompts.file_requests.size(), 1u);
}

/// Reverse-charge lines of one document.
void add_lines(Kh& kh, const char* kind, const QString& document, std::vector<std::pair<int, int>> lines) {
    // Each pair is a supply number and a base. DRUH and DID together point to the document, and
    // the quantity is the same for all lines.
    Table& table = kh.table(PDP_ZAZ::table);
    for (const auto& [supply, base] : lines)
        table.append(table.blank()
                         .set(PDP_ZAZ::DRUH, kind)
                         .set(PDP_ZAZ::DID, document)
                         .set(PDP_ZAZ::ID_PLN, supply)
                         .set(PDP_ZAZ::ZAKLAD, base)
                         .set(PDP_ZAZ::MNOZST, 2));
}

QStringList statement(const MemoryRows& lines) {
    QStringList shown;
    lines.scan([&](const Row& line) {
        // The text reads direction, document type and series with its number, then the partner's
        // DIČ, supply code, unit and base. An empty value leaves its separating blanks behind,
        // which the expected texts have to repeat.
        shown << QString("%1 %2%3-%4 %5 %6 %7 %8")
                     .arg(line[PDP_RES0::SMER], line[PDP_RES0::TYP], line[PDP_RES0::DRUH])
                     .arg(line[PDP_RES0::INTCIS])
                     .arg(line[PDP_RES0::DIC], line[PDP_RES0::KOD_PLN], line[PDP_RES0::JEDNOTKA])
                     .arg(line[PDP_RES0::ZAKLAD].to_text());
    });
    return shown;
}

TEST_F(ListsTest, TheReverseChargeStatementTakesTheLinesOfDocumentsTaxedInTheRange) {
    Table& kinds = kh.table(PDP_CIS::table);
    // Supply 1 has a unit and supply 4 has none. Supply 9, used further down, is not in the table,
    // so its line is listed without a code.
    kinds.append(kinds.blank().set(PDP_CIS::ID_PLN, 1).set(PDP_CIS::KOD_PLN, "1").set(PDP_CIS::JEDNOTKA, "gram"));
    kinds.append(kinds.blank().set(PDP_CIS::ID_PLN, 4).set(PDP_CIS::KOD_PLN, "4"));
    const qint64 czech = partner("cz87654321");
    const qint64 slovak = partner("SK2020202020");
    // A received invoice gives the direction N and an issued one P. The Czech partner loses the CZ
    // of the DIČ, while the Slovak one keeps its SK.
    add_lines(kh, "F", invoice(czech, "AP", 0, 201404, "D")[FAKTURY::ID], {{1, 100}, {4, 200}});
    Row later = invoice(czech, "AP", 0, 201404, "D");
    // Posted in April but assigned to the return of 2014/07, this invoice is missing from the
    // quarter and appears alone in July.
    kh.table(FAKTURY::table).update(later.set(FAKTURY::DDPRIZ, 1).set(FAKTURY::DDOBDFA, 201407));
    add_lines(kh, "F", later[FAKTURY::ID], {{1, 300}});
    Row additional = invoice(slovak, "BP", 0, 201403);
    // The reverse case: posted in March, before the range, and listed because its tax belongs to
    // 2014/05.
    kh.table(FAKTURY::table).update(additional.set(FAKTURY::DDPRIZ, 2).set(FAKTURY::DDOBDFA, 201405));
    add_lines(kh, "F", additional[FAKTURY::ID], {{9, 400}});
    Table& cash = kh.table(POKLADNA::table);
    // The two cash documents differ in their ID and direction: P1 is a receipt of 1000 and gives
    // P, P2 is a payment of 1000 and gives N. Both show the series P1 and the number 70.
    for (const auto& [id, receipt] : {std::pair("P1", 1000), {"P2", 0}})
        cash.append(cash.blank()
                        .set(POKLADNA::ID, id)
                        .set(POKLADNA::OZNPO, "P1")
                        .set(POKLADNA::CVUPO, 70)
                        .set(POKLADNA::OBDPO, 201405)
                        .set(POKLADNA::CASPOP, receipt)
                        .set(POKLADNA::CASPOV, 1000 - receipt));
    add_lines(kh, "P", "P1", {{4, 500}});
    add_lines(kh, "P", "P2", {{4, 600}});
    // The test creates no document for this line, and nothing of it is listed.
    add_lines(kh, "B", "B1", {{4, 700}});

    EXPECT_THAT(statement(pdp_zaz(kh, {201404, 201406})),
                ElementsAre("N FDF-1 87654321 1 gram 100", "N FDF-1 87654321 4  200", "P FOF-3 SK2020202020   400",
                            "P PP1-70  4  500", "N PP1-70  4  600"));
    EXPECT_THAT(statement(pdp_zaz(kh, {201407, 201407})), ElementsAre("N FDF-2 87654321 1 gram 300"));
}

TEST_F(ListsTest, TheReverseChargeFilingWritesOneSide) {
    // The rows are built by hand, so the filing is checked without any documents behind them. The
    // firm's record still comes from the stored settings.
    MemoryRows lines(PDP_RES0::columns);
    lines.append(lines.blank()
                     .set(PDP_RES0::SMER, "P")
                     .set(PDP_RES0::DIC, "87654321")
                     .set(PDP_RES0::KOD_PLN, "4 ")
                     .set(PDP_RES0::DUZP, Date(2014, 4, 9))
                     .set(PDP_RES0::ZAKLAD, 1500)
                     .set(PDP_RES0::MNOZST, Decimal::from_units(125, 1)));
    // The fields are given by position, with the surname before the first name. Month and quarter
    // are both set, and the quarter is the one filed.
    const StatementTexts texts{"2014", " 6", "2", Date(2014, 7, 20), "Nová", "Jana", "377123456"};
    // The supplier side is filed as typ_vypisu D, with the partner's number in dic_dod. The supply
    // code "4 " loses its blank, and 125 units at one decimal place become 12.50. The empty VetaR
    // is written even though nothing is put into it.
    EXPECT_EQ(decode(pdp_filing(kh, lines.rows(), StatementSide::Supplier, texts)),
              "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n"
              "<Pisemnost nazevSW=\"Tarvenix\" verzeSW=\"1.0.0\">\n"
              "<DPHEVD verzePis=\"01.01\">\n"
              "<VetaD dokument=\"EVD\" k_uladis=\"DPH\" ctvrt=\"2\" d_poddp=\"20.07.2014\" rok=\"2014\" "
              "typ_vypisu=\"D\" />\n"
              "<VetaP c_ufo=\"451\" c_pracufo=\"2001\" dic=\"12345678\" typ_ds=\"P\" zkrobchjm=\"Alfa s.r.o.\" "
              "naz_obce=\"Plzeň\" psc=\"30100\" stat=\"ČESKÁ REPUBLIKA\" sest_jmeno=\"Jana\" "
              "sest_prijmeni=\"Nová\" sest_telef=\"377123456\" />\n"
              "<VetaE c_radku=\"1\" d_uskut_pl=\"09.04.2014\" dic_dod=\"87654321\" kod_pred_pl=\"4\" "
              "roz_pl=\"12.50\" zakl_dane=\"1500\" />\n"
              "<VetaR />\n"
              "</DPHEVD>\n"
              "</Pisemnost>\n");
    // Without rows the statement keeps its form: one empty VetaE stands in place of the lines, and
    // the customer side is marked O.
    const QString empty = decode(pdp_filing(kh, {}, StatementSide::Customer, texts));
    EXPECT_TRUE(empty.contains("typ_vypisu=\"O\" />"));
    EXPECT_TRUE(empty.contains("<VetaE />\n<VetaR />\n"));
}

}
}
