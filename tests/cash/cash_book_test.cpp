/*
 * Prints and exports the cash book over four documents that the fixture saves for each test.
 * Conditions are checked by the documents they select and by the text they produce, printed books
 * by pieces of their text, and the export by reading the written sheet back. Expected selections
 * name documents by their position in ids, so the order of saving in the constructor matters.
 */
#include "cash/cash_book.h"

#include "support/firm_prints.h"
#include "support/posting_fixture.h"
#include "support/python.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;
using testing::HasSubstr;

/// Receipts of 100 and 250 and an expense of 40 at P1, and 10 EUR received at PE.
struct CashBookTest : PostingTest {
    CashBookTest() {
        for (const int amount : {100, 250, -40})
            ids << cash(amount);
        // 10 EUR at a rate of 25 is worth 250 crowns, which is why the condition on 250 also finds
        // this document.
        ids << cash(10, 25);
        change(POKLADNA::table, ID, ids[1], [](Row& row) { row.set(NAZPO, "O'Brien & syn"); });
    }
    QStringList selected(const CashBookConditions& conditions) {
        QStringList found;
        for (const Row& row : cash_book_rows(kh, conditions))
            found << QString::number(ids.indexOf(row[ID]));
        return found;
    }

    QStringList ids;
    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
};

// The expense of 40 lies within 0 to 100, so amounts are compared without their sign. The typed
// o'brien matches despite its blanks and lower case, and its apostrophe must do no harm.
TEST_F(CashBookTest, SelectsByTheTickedConditions) {
    using enum Movements;
    const std::pair<Decimal, Decimal> up_to_100{0, 100};
    const struct {
        CashBookConditions conditions;
        std::vector<const char*> found;
        const char* text;
    } cases[] = {
        {{}, {"0", "1", "2", "3"}, " "},
        // An empty side is not an amount of 0.
        {{.castka = up_to_100}, {"0", "2"}, "0,00<=ČÁSTKA<=100,00"},
        {{.pohyby = Receipts, .castka = up_to_100}, {"0"}, "0,00<=PŘÍJEM<=100,00"},
        {{.pohyby = Expenses}, {"2"}, "VÝDAJE"},
        // The crowns are compared, whatever the desk's currency.
        {{.pohyby = Receipts, .castka = std::pair<Decimal, Decimal>{250, 250}}, {"1", "3"}, "PŘÍJEM=250,00"},
        {{.obdobi = std::pair(201401, 201401), .pokladna = "P1"}, {"0", "1", "2"}, "OBDOBĺ=2014/01 & POKL=P1"},
        {{.popis = " o'brien "}, {"1"}, "TEXT-o'brien"},
        {{.radky = std::pair(2, 3)}, {"1", "2"}, "2<=ŘÁDEK<=3"},
    };
    for (const auto& [conditions, found, text] : cases) {
        EXPECT_THAT(selected(conditions), testing::ElementsAreArray(found)) << text;
        EXPECT_EQ(conditions.text(), text);
    }
}

TEST_F(CashBookTest, TheBookRunsFromTheOpeningToTheClosingBalanceAndCountsASplitDocumentOnce) {
    Pokladna part(kh);
    fill(part, 60);
    // The part of 60 belongs to the receipt of 250, so receipts stay at 350 instead of 410, and 10
    // 000 + 350 - 40 = 10 310.
    part.set(IDH, ids[1]).set(DPOR, 1);
    ASSERT_TRUE(part.uloz());
    EXPECT_TRUE(tisk_pokladni_knihy(kh, {.pokladna = "P1"}, CashBookShape::Crowns));
    const QString text = prints->last_text();
    EXPECT_THAT(text.toStdString(), HasSubstr("Počáteční stav  10 000,00"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Obraty pokladny P1  350,00  40,00"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Konečný stav  10 310,00"));
}

TEST_F(CashBookTest, TheDescriptionJoinsTheNameAndTheTextOnlyWhenItHasBoth) {
    const struct {
        const char* name;
        const char* text;
        const char* printed;
    } cases[] = {{"Novák", "Nájem", "Novák / Nájem"}, {"", "Nájem", "Nájem"}, {"Novák", "", "Novák"}};
    for (const auto& [name, text, printed] : cases) {
        change(POKLADNA::table, ID, ids[0], [&](Row& row) { row.set(NAZPO, name).set(NAZ2PO, text); });
        // Row 1 alone is printed, which is the receipt whose name and text were just changed.
        ASSERT_TRUE(tisk_pokladni_knihy(kh, {.pokladna = "P1", .radky = std::pair(1, 1)}, CashBookShape::Crowns));
        EXPECT_THAT(prints->last_text().toStdString(),
                    HasSubstr(QString("  U  %1  100,00").arg(printed).toStdString()));
    }
}

TEST_F(CashBookTest, ReportsAnEmptySelectionAndAFileThatWasNotWritten) {
    EXPECT_FALSE(tisk_pokladni_knihy(kh, {.pokladna = "XX"}, CashBookShape::Crowns));
    EXPECT_EQ(prompts.last_text(), "Žádný doklad neodpovídá Vaší podmínce.");
    // The documents exist here, so the false result comes from the folder that is missing; no
    // print job may take the file's place.
    EXPECT_FALSE(tisk_pokladni_knihy(kh, {}, CashBookShape::Crowns, path("missing/folder/kniha.xls")));
    EXPECT_TRUE(prints->jobs.empty());
}

TEST_F(CashBookTest, ExportsTheDocumentsWithTheirCounterAccounts) {
    // Only the receipt of 100 and the expense are posted, which leaves the receipt of 250 without
    // a counter account.
    for (const QString& id : {ids[0], ids[2]}) {
        Pokladna document(kh);
        document.nacti(id);
        document.uctovat();
        document.post(zamkni_hkf(kh, {Book::Cash}), document.amount());
    }
    ASSERT_TRUE(tisk_pokladni_knihy(kh, {.pokladna = "P1"}, CashBookShape::Posting, path("kniha.xls")));
    const QStringList sheet = read_xls(path("kniha.xls"));
    // The column names are in the second line, and the three documents of P1 follow from index 2,
    // so the unposted one is at index 3.
    ASSERT_EQ(sheet.size(), 5);
    EXPECT_THAT(sheet[1].toStdString(), HasSubstr("'pokladna'|'obdobi'|'datum'|'typ'|'radek'"));
    EXPECT_THAT(sheet[1].toStdString(), HasSubstr("'ucet'|'stredisko'|'zakazka'|'castka'"));
    // The unposted receipt is listed once, without an account.
    EXPECT_TRUE(sheet[3].endsWith("|0|0||0")) << sheet[3].toStdString();
    EXPECT_FALSE(sheet[2].endsWith("|0|0||0")) << sheet[2].toStdString();
}

}
}
