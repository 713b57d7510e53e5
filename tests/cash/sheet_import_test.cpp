/*
 * Turns a cash book kept in a spreadsheet into unposted cash documents of one desk. nahled picks
 * and reads a workbook, as_texts trims and cuts its cells, and fill_preview numbers the rows and
 * carries the balance; ulozit then saves what the preview holds, or nothing at all. Most tests
 * hand cells straight to fill_preview and compare preview_lines, while others write real files and
 * answer the file prompt. The desk P1 starts with 10 000 Kč, from which the expected balances are
 * counted.
 */
#include "cash/sheet_import.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "platform/base/files.h"
#include "platform/sheet/workbook.h"
#include "support/posting_fixture.h"
#include "support/time_limit.h"
#include "support/xlsx_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace vorn {
namespace {

using namespace IPOKL1;
using testing::ElementsAre;
using Cells = std::vector<std::vector<Value>>;

struct SheetImportTest : PostingTest {
    /// A row of the cash book: number, date, texts, amounts and reference.
    static std::vector<Value> movement(const Value& number, const Value& day, const char* text, const Value& receipt,
                                       const Value& expense, const char* second = "", const char* reference = "") {
        return {number, day, text, receipt, expense, second, reference};
    }
    /// "CVUPO/IRADEK/RRADEK TYPPO CASPOP CASPOV CISPO NAZ2PO CASPOK"
    QStringList preview_lines() {
        QStringList lines;
        for (const Row& row : import.preview.rows())
            lines << QString("%1/%2/%3 %4 %5 %6 %7 '%8' %9")
                         .arg(row[CVUPO])
                         .arg(row[IRADEK])
                         .arg(row[RRADEK])
                         .arg(row[TYPPO], row[CASPOP].to_string(), row[CASPOV].to_string())
                         .arg(row[CISPO])
                         .arg(row[NAZ2PO], row[CASPOK].to_string());
        return lines;
    }
    // Turns off the common numbering of desk P1 and sets the next numbers of receipts and
    // expenses. Without this call both kinds share one series, as the expected lines of the other
    // tests show.
    void two_series(int receipts, int expenses) {
        change(POKL::table, POKL::DRUPO, "P1", [&](Row& desk) {
            desk.set(POKL::CISPO, false).set(POKL::CISPOP, receipts).set(POKL::CISPOV, expenses);
        });
    }
    std::vector<Row> saved() {
        return kh.table(POKLADNA::table).rows([](const Row& row) { return row[POKLADNA::OZNPO] == "P1"; });
    }

    SheetImport import{kh};
    Date day = kh.datum();
};

TEST_F(SheetImportTest, ThePreviewNumbersAndBalancesTheRowsAsTheyWillBeSaved) {
    two_series(20, 7);
    // Receipts take 20, 21, 22 and expenses 7, 8, while the balance runs on from 10 000. RRADEK is
    // the document number less the sheet's number, so 20 − 1 = 19. Row 4 has both amounts: it
    // counts as a receipt and moves the balance by 50 − 20 = 30. The 0 in the first cell ends the
    // reading, so row 7 is never reached.
    const Cells cells = {
        {"Č.", "Datum", "Text", "Příjem", "Výdej"},
        movement(1, day, "Tržba", 1'000.5_d, {}, "hotově", "FA 2014001"),
        movement(2, day.to_text(), "Nákup", {}, 200, "Papír", "papír"),
        movement(3, day, "Vklad", 300, {}, "", "vrácení zálohy"),
        movement(4, day, "Oprava", 50, 20, "", "12 34"),
        movement(5, day, "Dlouhý text, který se nevejde", {}, 10),
        movement(0, day, "konec", 1, {}),
        movement(7, day, "za koncem", 1, {}),
    };
    import.fill_preview("P1", cells);
    // The digits of the reference become CISPO, so "12 34" gives 1234, and a row with such a
    // number is F, otherwise U. The reference also joins the second text, unless it repeats it in
    // another letter case, as "papír" does.
    EXPECT_THAT(preview_lines(),
                ElementsAre("20/1/19 F 1000.50 0.00 2014001 'hotově, 2014001' 11000.50",
                            "7/2/5 U 0.00 200.00 0 'Papír' 10800.50",
                            "21/3/18 U 300.00 0.00 0 'vrácení zálohy' 11100.50",
                            "22/4/18 F 50.00 20.00 1234 '12 34' 11130.50", "8/5/3 U 0.00 10.00 0 '' 11120.50"));
    EXPECT_EQ(import.preview.read(5)[NAZPO], "Dlouhý text, který s") << "texts arrive cut at 20";
    EXPECT_EQ(prompts.last_text(), "Řádek: 4 vyplněn příjem i výdej!");
}

// The first row is data here, so it must not be skipped as a heading or lose its decimals: 10 000
// + 10.55 = 10 010.55. Its number 1.9 is rounded to 2, which makes RRADEK 1 − 2 = −1.
TEST_F(SheetImportTest, ASheetWithoutHeadingKeepsTheHellersOfItsFirstRow) {
    import.fill_preview("P1", {movement(1.9_d, day, "První", 10.55_d, {}), movement(2, day, "Druhý", {}, 0.45_d)});
    EXPECT_THAT(preview_lines(), ElementsAre("1/2/-1 U 10.55 0.00 0 '' 10010.55", "2/2/0 U 0.00 0.45 0 '' 10010.10"));
}

TEST_F(SheetImportTest, NoMoreThanThreeThousandRowsAreReadAndTheUserIsToldOfTheRest) {
    Cells cells(3'001, movement(1, day, "x", 1, {}));
    EXPECT_EQ(SheetImport::as_texts(cells).size(), 3'000u);

    // Five rows lie beyond the limit of 3 000, and the message has to give both the first unread
    // row and their count.
    write_xlsx(path("dlouha.xlsx"), Cells(3'005, movement(1, day, "x", 1, {})));
    prompts.will_pick(path("dlouha.xlsx"));
    ASSERT_TRUE(import.nahled("P1"));
    EXPECT_EQ(import.preview.record_count(), 3'000);
    EXPECT_EQ(prompts.last_text(), "Načteno je jen prvních 3000 řádků listu. Řádky od řádku 3001 dál nebyly načteny, "
                                   "počet nenačtených řádků: 5.");

    // Only what the import would have read counts: up to the first row whose first cell is empty.
    const Cells full(3'000, movement(1, day, "x", 1, {}));
    Cells gap = full;
    gap[1'500][0] = 0;
    // The values in below are the first cells of the rows under the limit. In the first case 2 and
    // " 3 " count and the empty cell stops the count before 5, which leaves 2. A gap inside the
    // read rows, or fewer than 3 000 of them, means the sheet had already ended, so nothing is
    // left.
    const struct {
        Cells rows;
        std::vector<Value> below;
        int left;
    } cases[] = {
        {full, {2, " 3 ", {}, 5}, 2}, {full, {0, 1}, 0}, {full, {}, 0}, {gap, {1}, 0}, {Cells(2'999, full[0]), {1}, 0},
    };
    for (const auto& [rows, below, left] : cases)
        EXPECT_EQ(SheetImport::rows_left({rows, below}), left) << rows.size() << " " << below.size();
}

TEST_F(SheetImportTest, AVeryLongTextInEveryCellIsCutBeforeItIsCopied) {
    // The cells share one buffer, since QString copies only on change, so the input itself stays
    // small. The outer spaces check that trimming comes before the cut: the result is 20 letters
    // and no space.
    const QString text = " " + QString(8'000'000, u'x') + " ";
    const Cells cells(3'000, std::vector<Value>(SheetImport::columns_read, text));
    QElapsedTimer timer;
    timer.start();
    const std::vector<QStringList> texts = SheetImport::as_texts(cells);
    EXPECT_WITHIN_TIME_LIMIT(timer.elapsed(), 5000) << "not 45 000 copies of eight million characters";
    ASSERT_EQ(texts.size(), 3'000u);
    EXPECT_EQ(texts.back().back(), QString(20, u'x'));
}

TEST_F(SheetImportTest, TheSheetToolPrintsOfALongTextNoMoreThanTheImportKeeps) {
    // Both text cells point at the same shared string, number 0, so the long text is stored once
    // and printed twice.
    write_xlsx_sheet(
        path("dlouhy.xlsx"),
        R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1" t="s"><v>0</v></c><c r="C1" t="s"><v>0</v></c></row>)",
        {" " + QString(100'000, u'x')});
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + "/../bin/sheet", {path("dlouhy.xlsx")});
    ASSERT_TRUE(tool.waitForFinished(wait_limit()));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // The space after "T:" is the text's own leading space, which the tool keeps. It takes one of
    // the longest_cell places and leaves one fewer for the letters.
    const QString cut = "T: " + QString(SheetImport::longest_cell - 1, u'x');
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()).split('\n').value(0), "N:1\t" + cut + "\t" + cut);
}

TEST_F(SheetImportTest, AWorkbookSavedAsXlsOrXlsxBecomesTheSameUnpostedDocuments) {
    const Cells cells = {{"Poř.", "Datum", "Popis", "Příjem", "Výdej", "Popis 2", "Doklad"},
                         movement(1, day, "Tržba", 1'250.4_d, {}, "hotovost", "FA 77"),
                         movement(2, DateTime(day, 14, 5), "Poštovné", {}, 58, "známky")};
    Workbook xls;
    for (const auto& row : cells) {
        std::vector<SheetCell> line;
        for (const Value& value : row)
            line.push_back({value});
        xls.add_row(line);
    }
    xls.save(path("kniha.xls"));
    write_xlsx(path("kniha.xlsx"), cells);

    // The second round fills the preview again instead of adding to it, so the same two lines are
    // expected and the save below writes two documents, not four.
    for (const char* name : {"kniha.xls", "kniha.xlsx"}) {
        prompts.will_pick(path(name));
        ASSERT_TRUE(import.nahled("P1")) << name;
        EXPECT_THAT(preview_lines(), ElementsAre("1/1/0 F 1250.40 0.00 77 'hotovost, 77' 11250.40",
                                                 "2/2/0 U 0.00 58.00 0 'známky' 11192.40"))
            << name;
    }
    ASSERT_EQ(import.ulozit("P1"), SheetImport::Saved::Done);
    EXPECT_EQ(prompts.last_text(), "Počet nahraných řádků do pokladny: 2.");
    const std::vector<Row> documents = saved();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0][POKLADNA::CISPO], 77);
    EXPECT_EQ(documents[0][POKLADNA::ZBYPO], 1'250.4_d);
    EXPECT_FALSE(documents[0][POKLADNA::ZRUPO]);
    // ZBYPO carries the sign of the movement, and CASPOZ is the balance before it: 10 000 + 1
    // 250.40. The time of day in the second date is dropped.
    EXPECT_EQ(documents[1][POKLADNA::ZBYPO], -58);
    EXPECT_EQ(documents[1][POKLADNA::DATPO], day);
    EXPECT_EQ(documents[1][POKLADNA::CASPOZ], 11'250.4_d);
    EXPECT_EQ(kh.table(HLAKNIF::table).record_count(), 0) << "nothing is posted";
    EXPECT_TRUE(books_are_true(kh));
}

// A single row dated in the next month refuses the whole save, although the first row would fit
// the period.
TEST_F(SheetImportTest, RefusalsSaveNothing) {
    import.fill_preview("P1", {movement(1, day, "Tržba", 100, {}), movement(2, day.add_months(1), "Jindy", 5, {})});
    EXPECT_EQ(import.ulozit("P1"), SheetImport::Saved::Refused);
    EXPECT_EQ(prompts.last_text(), "Některé pohyby neodpovídají období v pokladně.");
    EXPECT_EQ(import.ulozit("XX"), SheetImport::Saved::Refused);
    EXPECT_THAT(prompts.take_texts(), testing::IsSupersetOf({"Nenašel pokladnu 'XX'.", "Vyberte pokladnu."}));

    // A row that would take the desk below zero stops the whole save.
    import.fill_preview("P1", {movement(1, day, "Tržba", 100, {}), movement(2, day, "Výběr", {}, 20'000)});
    // 10 000 + 100 − 20 000 = −9 900, so even the first row, which fits by itself, is not saved.
    EXPECT_EQ(import.ulozit("P1"), SheetImport::Saved::Refused);
    EXPECT_TRUE(saved().empty());

    // The file begins with the signature of a zip archive, which xlsx files are, but no archive
    // follows, so the failure comes from reading the content.
    write_file(path("poskozeny.xlsx"), "PK\x03\x04 nic");
    prompts.will_pick(path("poskozeny.xlsx"));
    EXPECT_FALSE(import.nahled("P1"));
    EXPECT_THAT(prompts.last_text().toStdString(), testing::HasSubstr("poskozeny.xlsx"));
    EXPECT_EQ(import.preview.record_count(), 2) << "the preview stays as it was";
    EXPECT_TRUE(saved().empty());
}

}
}
