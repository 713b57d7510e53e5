/*
 * Prints cash vouchers, groups of them and routing sheets of invoices, and compares the outcome
 * with expected pages, in places character by character. The tests create documents with the
 * helpers of the posting fixture, read them back with nacti_dokl or nacti_group and hand the
 * result to one of the tisk functions. Text forms come back as a string, while jobs meant for a
 * printer are caught in `prints` and read from there. Changes to the firm or to the print settings
 * come before the load or print whose result they should alter.
 */
#include "dictionary/pokl.h"
#include "frame/print_settings.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "posting/routing_sheets.h"
#include "posting/text_printing.h"
#include "posting/text_voucher.h"
#include "posting/voucher_print.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::HasSubstr;

// The firm's texts and the user's name set here stand literally in the expected pages, so a change
// to one of them has to be repeated there.
struct PrintingTest : PostingTest {
    PrintingTest() {
        change_firm(kh.dod()
                        .set(DOD::DNA1, "Šťastný s.r.o.")
                        .set(DOD::DNA2, "prodejna")
                        .set(DOD::DULI, "Dlouhá 5")
                        .set(DOD::DOBE, "Tábor")
                        .set(DOD::DDIC, "CZ12345679"));
        // Expected after "Přijal" on a receipt and after "Vydal" on an expense.
        station.user.uz_jmeno = "Eva";
    }

    /// A posted document with 21 % of VAT on a base of 1 000.
    Row tax_document(
        bool receipt, const std::function<void(Row&)>& edit = [](Row&) {}) {
        Pokladna document(kh);
        // The sign alone gives the direction: 1210 is a receipt and -1210 an expense. The base and
        // the VAT set below stay positive in both cases.
        fill(document, receipt ? 1210 : -1210);
        document.set(TYPPO, payment_type::tax_document).set(DDDPO, receipt ? "B6" : "A1").set(CISPO, 77);
        // `edit` runs after the defaults and before saving, so it can override any of them and its
        // values are stored with the document.
        edit(document.set(CASPO2, 1000).set(DANPO2, 210).set(NAZ2PO, "Zboží"));
        EXPECT_TRUE(document.uloz() && document.uctovat());
        document.post(zamkni_hkf(kh), document.amount());
        return stored(document.id());
    }

    // A raw string that opens with a line break needs the same break in front of the actual text.
    // Joining the split lines with a plain line feed makes the comparison independent of the line
    // ends used by the form.
    static std::string lines_of(const QString& text) { return ("\n" + split_lines(text).join(u'\n')).toStdString(); }

    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
};

TEST_F(PrintingTest, ATaxDocumentAsText) {
    // The 1 210 debited to 21100 equals the credits of 210 on 34322 and 1 000 on 60200. The filler
    // after the amount in words reaches the edge of its field and is compared too.
    EXPECT_EQ(lines_of(tisk_dos1(kh, nacti_dokl(kh, tax_document(true)))), R"(
++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
| Šťastný s.r.o.                 | Příjmový doklad:     1 |  Ze dne:   |
| prodejna                       | P1 Hlavní pokladna     | 15.01.2014 |
| Dlouhá 5             |-----------------------------------------------|
| Tábor                | DIČ: CZ12345679                               |
++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
| Partner: 0 Novák Účel: Zboží                                         |
|                                                 Částka:     1.210,00 |
| Slovy: jedentisícdvěstědeset**************************************** |
|----------------------------------------------------------------------|
| Daňový doklad:                    | Osv.:         0,00   DPH:        |
| Číslo:         77                 |  15%:         0,00          0,00 |
| B6                                |  21%:     1.000,00        210,00 |
|----------------------------------------------------------------------|
|   Účet    Stř.      Má dáti           Dal     | Zaúčtoval | Schválil |
|  21100               1.210,00           0,00  |15.01.2014 |          |
|  34322                   0,00         210,00  |           |          |
|  60200                   0,00       1.000,00  |           |          |
|----------------------------------------------------------------------|
|Dne 15.01.2014 | Přijal: Eva                 | Vydal:                 |
------------------------------------------------------------------------)");
}

TEST_F(PrintingTest, AnUnpostedVoucherLeavesRoomForItsPosting) {
    Voucher voucher = nacti_dokl(kh, stored(cash(-5)));
    // The three types differ in the height of the form, but the width stays 72 characters, the
    // borders included.
    for (const auto& [type, line_count] : {std::pair{"U", 24}, {"D", 27}, {"F", 16}}) {
        // Changes the loaded copy only, so one stored payment serves for the three types.
        voucher.head.set(TYPPO, type);
        const QStringList lines = split_lines(tisk_dos1(kh, voucher));
        EXPECT_EQ(lines.size(), line_count) << type;
        EXPECT_THAT(lines, testing::Each(testing::SizeIs(72))) << type;
    }
}

TEST_F(PrintingTest, AGroupHoldsOnlyTheRowsOfItsDeskAndDirection) {
    // With this switched off, the expected pages number the expenses 1 and 2 and the receipt 1
    // again, although it is created third.
    change(POKL::table, POKL::DRUPO, "P1", [](Row& desk) { desk.set(POKL::CISPO, false); });
    const auto in_group = [](Row& row) { row.set(CVUPOH, 1); };
    const Row expense = tax_document(false, in_group);
    tax_document(false, in_group);
    const Row receipt = tax_document(true, in_group);
    // A fourth document with the same group number, an expense too but with an exchange rate of
    // 25. It must stay off the list of expenses, whose total is exactly 2 x 1 210 = 2 420.
    change(POKLADNA::table, ID, cash(-1, 25), in_group);

    ASSERT_TRUE(is_first_of_group(expense));
    EXPECT_EQ(lines_of(tisk_doss(kh, nacti_group(kh, expense))), R"(
------------------------------------------------------------------------
| Šťastný s.r.o.                 | Výdajový doklad: 1 - 2              |
| prodejna                       | P1 Hlavní pokladna     -------------|
| Dlouhá 5             -----------------------------------|  Ze dne:   |
| Tábor                | DIČ: CZ12345679                  | 15.01.2014 |
------------------------------------------------------------------------
| Prac.: Zboží                                    Částka:     2.420,00 |
| Slovy: dvatisícečtyřistadvacet************************************** |
|----------------------------------------------------------------------|
| Č.dokl.| Popis             | Účet    | Částka v Kč | DPH |  DPH v Kč |
|----------------------------------------------------------------------|
|       1|Novák              |50100    |     1210,00 | 21% |    210,00 |
|       2|Novák              |50100    |     1210,00 | 21% |    210,00 |
|----------------------------------------------------------------------|
|Dne 15.01.2014 | Přijal:                 | Vydal: Eva                 |
------------------------------------------------------------------------)");
    // The fragment starts at a line break and runs on to the footer, which proves that the receipt
    // is the sole row of its list: a second row would stand between it and the closing rule.
    EXPECT_THAT(lines_of(tisk_dosh(kh, nacti_group(kh, receipt))), HasSubstr(R"(
| Č.dokl. | Var.symb. | Odběratel                       |  Částka v Kč |
|----------------------------------------------------------------------|
|       1 |        77 |          0 Novák                |     1 210,00 |
|----------------------------------------------------------------------|
|Dne)"));
}

TEST_F(PrintingTest, APartOfASplitReceiptShowsItsCounterAccountNotItsVat) {
    const QString head = cash(1210);
    // A head without parts: printing it yields the notice checked below.
    change(POKLADNA::table, ID, head, [](Row& row) { row.set(TYPPO, payment_type::split).set(HLAV, true); });
    tisk_dokladu(kh, nacti_dokl(kh, stored(head)), PrintWay::Dialog);
    EXPECT_TRUE(prints->last_text().contains("Doklad není rozepsán"));

    // IDH ties the part to its head, and this link changes which postings nacti_dokl returns for
    // it.
    const Row part = tax_document(true, [&](Row& row) { row.set(IDH, head); });
    EXPECT_EQ(as_text(nacti_dokl(kh, part).rows), QStringList{"60200 Dal 1000"});
    // The setting takes effect at the next load. Without it the part shows just the credit of 1
    // 000 on 60200; with it the cash line of 1 210 and the VAT of 210 appear as well.
    change_firm(kh.dod().set(DOD::PD_ROZ_UC, true));
    EXPECT_EQ(as_text(nacti_dokl(kh, part).rows), (QStringList{"21100 MD 1210", "34322 Dal 210", "60200 Dal 1000"}));
}

TEST_F(PrintingTest, TheSettingsChooseTheFormByDirection) {
    PrintSettings settings;
    settings.cftvd = VoucherMode::WithoutCopy;
    settings.cftdd = "Laser";
    // tisk_dokladu is given no settings, so they must be saved under the paths of these books
    // before the first print.
    settings.save(kh.paths());
    tisk_dokladu(kh, nacti_dokl(kh, tax_document(true)), PrintWay::AtOnce);
    EXPECT_EQ(prints->last().layout, "r0pokldw");
    EXPECT_TRUE(prints->last().immediate);
    EXPECT_EQ(prints->last().printer, "Laser");
    tisk_dokladu(kh, nacti_dokl(kh, tax_document(false)), PrintWay::Dialog);
    EXPECT_EQ(prints->last().layout, "r0pokld5");
    // The amount of -1210 is spelled out without its sign.
    EXPECT_TRUE(prints->last_text().contains("jedentisícdvěstědeset"));
}

TEST(TextPrinting, ConvertsEachLineAndWrapsAllInControlCodes) {
    PrintSettings settings;
    // The same letter turns into a different single byte for K, L and W, while N leaves a plain r
    // without the diacritic.
    for (const auto& [set, bytes] : {std::pair{"K", "\xA9"}, {"L", "\xFD"}, {"W", "\xF8"}, {"N", "r"}}) {
        settings.cftko = set;
        // The lone carriage return after the first letter counts as a line end and comes out as a
        // full CR LF pair. The control codes enclose the text once, with the form feed ahead of
        // the closing code.
        EXPECT_EQ(printer_bytes(settings, "ř\rb\r\n", EndPage::Yes),
                  "\033C\030" + QByteArray(bytes) + "\r\nb\r\n\f\033CH");
    }
}

TEST_F(PrintingTest, RoutingSheetsFillTheirSlotsAndPages) {
    change_firm(kh.dod().set(DOD::OF_PRUV, 2));
    Faktura invoice(kh);
    // 100 EUR at a rate of 25 make the 2 500 crowns shown as the amount and in both totals.
    fill(invoice, "OE", 100, 25);
    invoice.set(FAKTURY::CISFA, 2014001).set(FAKTURY::SBOFA, 12);
    invoice.uctovat();
    RoutingSheets sheets(kh);
    EXPECT_EQ(sheets.pruvodky_txt(), "");
    sheets.pruvodka(invoice);
    // Two postings fill two of the six account rows and the rest are printed blank, so the sheet
    // keeps its height.
    EXPECT_EQ(lines_of(sheets.pruvodky_txt()), R"(
------------------------------------------------------------------------
| Šťastný s.r.o.       | Vars:    2014001      Faktura: OE/    12      |
| prodejna             | Novák                 Částka:     2 500,00 Kč |
|                      | Služby                    100,00 EUR/   25,000|
|----------------------------------------------------------------------|
|   Účet   Stř.     Má dáti          Dal   Zak./sp.zn. | Zaúčt.| Schv. |
|----------------------------------------------------------------------|
|  31110           2.500,00                            |       |       |
|  60200                         2.500,00              |       |       |
|                                                      |       |       |
|                                                      |       |       |
|                                                      |       |       |
|                                                      |       |       |
|----------------------------------------------------------------------|
| Eva              2.500,00      2.500,00              |  15.01.2014   |
|----------------------------------------------------------------------|
| Poznámky o opravách tohoto dokladu:                                  |
)"
                                               "\f");

    // Reading the text above did not empty the sheets: the first one and these four make five, of
    // which four fit on page one and the fifth goes to page two.
    for (int more = 0; more < 4; ++more)
        sheets.pruvodka(invoice);
    sheets.print();
    // Empty parts are skipped because a form feed at the end would yield one. `value` gives an
    // empty string for a missing page, so the counts below fail instead of reading out of range.
    const QStringList pages = prints->last_text().split(u'\f', Qt::SkipEmptyParts);
    EXPECT_EQ(pages.value(0).count("2014001"), 4);
    EXPECT_EQ(pages.value(1).count("2014001"), 1);
}

}
}
