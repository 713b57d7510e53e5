/*
 * Lays out a sample accounting listing and checks it as plain text, as page geometry, or as
 * written files read back. A test posts rows, builds a PrintJob, constructs a Document from a
 * layout and that job, and then asks for pages or an export. The Document takes the job's address,
 * so the job is declared first and outlives it. Row sources that count the rows they make hold
 * paging and sums to a bound, and an export that fails or is cancelled has to leave the old file
 * as it was.
 */
#include "platform/base/code_page.h"
#include "platform/report/sample_listing.h"
#include "support/pdf_text.h"
#include "support/program_output.h"
#include "support/scripted_prompts.h"

namespace vorn::reports {
namespace {

using namespace testing;

struct DocumentTest : Test, SampleListing {
    // The job is local, so the text is taken out while it still stands; no Document leaves this
    // method.
    std::string text(const QByteArray& source = "extends = 'listing'") const {
        const PrintJob printed = job();
        return Document(layout(source), &printed).plain_text().toStdString();
    }

    // Pages are parted by form feeds. Empty parts are dropped, so a closing form feed adds no
    // page, but a wholly empty page would not be counted either.
    QStringList pages(const QByteArray& source = "extends = 'listing'") const {
        return QString::fromStdString(text(source)).split('\f', Qt::SkipEmptyParts);
    }
};

TEST_F(DocumentTest, APdfReaderFindsTheSubtotalsAndThePageBreaks) {
    // The totals below come from these rows: 70 times 100,25 is 7 017,50, twice -3 is -6,00, and
    // both together make 7 011,50.
    post(21100, 100.25_d, 70);
    post(22100, -3, 2);
    const PrintJob printed = job();
    export_pdf(Document(layout(), &printed), folder.path("a.pdf"));

    const QStringList read = pdf_pages(folder.path("a.pdf"));
    ASSERT_EQ(read.size(), 2);
    const std::string head =
        "Žluťoučký kůň s.r.o. 15.01.2014\nÚčetní deník\nObdobí: 2014/03\nČíslo Text Má dáti Zůstatek\n";
    EXPECT_THAT(read[0].toStdString(), AllOf(StartsWith(head + "Účet 21100 Pokladna\n1 Příjem 100,25 100,25\n"),
                                             EndsWith("VORN Strana 1 / 2\n")));
    // The first group runs over the page break, so its header is repeated with the mark of a
    // continuation, while the running balance goes on from the first page.
    EXPECT_THAT(read[1].toStdString(), StartsWith(head + "Účet 21100 Pokladna (pokračování)\n"));
    EXPECT_THAT(read[1].toStdString(), EndsWith("70 Příjem 100,25 7 017,50\nCelkem za 21100 7 017,50\n"
                                                "Účet 22100\n71 Příjem -3,00 -3,00\n72 Příjem -3,00 -6,00\n"
                                                "Celkem za 22100 -6,00\nCelkem 7 011,50\nVORN Strana 2 / 2\n"));
    // The three matched columns of pdffonts are embedded, subset and Unicode map. The font must be
    // embedded and its text extractable; whether it is a subset is left open.
    EXPECT_THAT(program_output("pdffonts", {folder.path("a.pdf")}).value_or("").toStdString(),
                ContainsRegex("LiberationSans .* yes +(yes|no) +yes"));
}

TEST_F(DocumentTest, DocumentsFollowEachOtherInOnePdfEachOnItsOwnPaper) {
    post(21100, 100.25_d, 70);
    const PrintJob printed = job();
    const Document upright(layout(), &printed);
    const Document wide(layout("extends = 'listing'\npage = 'A5 landscape'"), &printed);
    ASSERT_TRUE(export_pdf({&upright, &wide}, folder.path("a.pdf")));

    const QStringList read = pdf_pages(folder.path("a.pdf"));
    ASSERT_EQ(read.size(), upright.page_count() + wide.page_count());
    // The list counts from 0, so page_count() - 1 is the last page of the first document and the
    // next index is the first page of the second, where the numbering begins again at 1.
    EXPECT_THAT(read[upright.page_count() - 1].toStdString(), HasSubstr("Strana 2 / 2"));
    EXPECT_THAT(read[upright.page_count()].toStdString(), HasSubstr("Strana 1 / "));
    const std::string sizes =
        program_output("pdfinfo", {"-f", "1", "-l", QString::number(read.size()), folder.path("a.pdf")})
            .value_or("")
            .toStdString();
    // Sizes are in points. A4 upright is 595 x 842 and A5 landscape 595 x 420: the widths agree,
    // so only the height tells the papers apart.
    EXPECT_THAT(sizes, ContainsRegex("Page +1 size: +595 x 842"));
    EXPECT_THAT(sizes, ContainsRegex("Page +" + std::to_string(read.size()) + " size: +595 x 420"));

    // An empty list counts as success, which a caller must not take to mean that there is a file.
    EXPECT_TRUE(export_pdf(std::vector<const Document*>{}, folder.path("none.pdf")));
    EXPECT_FALSE(folder.exists("none.pdf")) << "without documents nothing is written";
}

TEST_F(DocumentTest, ARunOfDocumentsLeavesOutOneCancelledAndTakesThePaperOfTheFirstPrinted) {
    post(21100, 100.25_d, 70);
    const PrintJob printed = job();
    ScriptedPrompts prompts;
    // Only the first document gets this progress, so the cancelling falls into its layout and
    // leaves it without pages. The export then passes over it instead of failing.
    prompts.cancel_at = 2;
    const auto progress = prompts.progress("", 0, Cancel::Offered);
    const Document cancelled(layout(), &printed, progress.get());
    const Document wide(layout("extends = 'listing'\npage = 'A5 landscape'\ntitle = 'Široká'"), &printed);
    const Document upright(layout(), &printed);
    ASSERT_TRUE(export_pdf({&cancelled, &wide, &upright}, folder.path("a.pdf")));

    const QStringList read = pdf_pages(folder.path("a.pdf"));
    ASSERT_EQ(read.size(), wide.page_count() + upright.page_count());
    EXPECT_THAT(read[0].toStdString(), HasSubstr("Strana 1 / "));
    const std::string sizes =
        program_output("pdfinfo", {"-f", "1", "-l", QString::number(read.size()), folder.path("a.pdf")})
            .value_or("")
            .toStdString();
    // The title, too, comes from the first document that has pages, not from the cancelled one
    // ahead of it.
    EXPECT_THAT(sizes, HasSubstr("Široká"));
    EXPECT_THAT(sizes, ContainsRegex("Page +1 size: +595 x 420"));
    EXPECT_THAT(sizes, ContainsRegex("Page +" + std::to_string(read.size()) + " size: +595 x 842"));
}

TEST_F(DocumentTest, ALongPdfHasEveryPageInItsPlace) {
    post(21100, 1, 2000);
    const PrintJob printed = job();
    const Document document(layout(), &printed);
    // Guards the premise: if the rows took fewer pages, the test would pass without trying a long
    // file.
    ASSERT_GT(document.page_count(), 20);
    export_pdf(document, folder.path("a.pdf"));

    const QStringList read = pdf_pages(folder.path("a.pdf"));
    ASSERT_EQ(read.size(), document.page_count());
    const QString last = QString::number(read.size());
    // The foot is checked on each page and not just the count, so that pages swapped or written
    // twice are noticed.
    for (int index = 0; index < read.size(); ++index)
        EXPECT_TRUE(read[index].endsWith(QString("Strana %1 / %2\n").arg(index + 1).arg(last))) << index;
}

TEST_F(DocumentTest, AnErrorWhileAPdfIsWrittenLeavesTheOldFile) {
    post(21100, 1, 2000);
    PrintJob printed = job();
    // Pages up to 12 print and page 13 throws, so the failure comes when part of the PDF has
    // already been produced.
    printed.function("late", [](const std::vector<Value>& arguments) {
        if (arguments.at(0).to_decimal() > 12)
            throw Error("pozdě");
        return Value("strana");
    });
    // Constructing the document stands outside EXPECT_THROW: counting the pages must not evaluate
    // the foot of page 13, or the test would fail here instead of in the export.
    const Document document(layout("extends = 'listing'\npage_foot = [[{ text = '{late(page)}' }]]"), &printed);
    ASSERT_GT(document.page_count(), 20);
    EXPECT_THROW(
        export_document(document, PageRange().pages_of(document), ExportFormat::Pdf, folder.write("a.pdf", "old")),
        Error);
    EXPECT_EQ(folder.read("a.pdf"), "old");
}

TEST_F(DocumentTest, NoHeaderEndsAPageAndNoFooterBeginsOne) {
    // Groups have 1 to 5 rows, account 1 for example 1 + 7 % 5 = 3, so that page breaks fall at
    // varying places within a group.
    for (int account = 1; account < 400; ++account)
        post(account, 1, 1 + account * 7 % 5);
    for (const QString& page : pages()) {
        const QStringList lines = page.split('\n', Qt::SkipEmptyParts);
        // The last line is the page's foot, so the one before it is the last line of the body.
        EXPECT_FALSE(lines[lines.size() - 2].startsWith("Účet")) << page.toStdString();
        EXPECT_FALSE(lines[4].startsWith("Celkem") || lines[5].startsWith("Celkem")) << page.toStdString();
    }
}

TEST_F(DocumentTest, AGroupCanBeAPageOrADocumentOfItsOwn) {
    post(1, 1, 70);
    post(2, 5);
    const QStringList paged = pages("extends = 'listing'\ngroups = [{ by = 'ucet', new_page = true }]");
    // The 70 rows of account 1 take two pages, and account 2 begins a third although the second
    // has room. Numbering runs on, hence 3 / 3.
    ASSERT_EQ(paged.size(), 3);
    EXPECT_THAT(paged[2].toStdString(), AllOf(HasSubstr("Zůstatek\n71  "), HasSubstr("Strana 3 / 3")));

    const QStringList letters = pages(
        "extends = 'listing'\ngroups = [{ by = 'ucet', document = true, header = 'Dluh {sum(md)} v {count()}' }]");
    // With document = true the numbering starts again for each group, 1 / 2 and 2 / 2, then 1 / 1,
    // and sum and count in the header cover that group alone.
    ASSERT_EQ(letters.size(), 3);
    EXPECT_THAT(letters[1].toStdString(), HasSubstr("Strana 2 / 2"));
    EXPECT_THAT(letters[2].toStdString(), AllOf(HasSubstr("Dluh 5,00 v 1\nČíslo"), HasSubstr("Strana 1 / 1")));
}

TEST_F(DocumentTest, NestedGroupsEndWithTheirParentAndSumAtEachLevel) {
    // Text "a" ends account 21100 and also begins 22100. The inner group still has to close with
    // its parent, which gives two sums of "a", 2,00 and 10,00, rather than one of 12,00.
    post(21100, 1, 2, "a");
    post(22100, 10, 1, "a");
    post(22100, 100, 1, "b");
    // The line's condition hides rows but not their amounts: only row 4 is printed, yet its
    // balance is 10 + 100 = 110,00. A sum at level 0 covers the whole list, 112,00. The group
    // switched off by its condition prints nothing but keeps its level, so starts(3) means pozn
    // and is true on rows 1, 3 and 4.
    EXPECT_THAT(text(R"x(extends = "listing"
line = { when = "md > 10" }
groups = [
  { by = "ucet", footer = [{ text = "Účet", totals = true }, { text = "Ze všech", under = { balance = "sum(md, 0)" } }] },
  { by = "row_number", when = "obdobi = 0", footer = "Nikdy" },
  { by = "pozn", footer = "{pozn}" },
]
foot = ["Skupin {sum(iif(starts(3), 1, 0))}, od {lowest(md)} do {last(ucet)}"])x"),
                HasSubstr("Zůstatek\na  2,00\nÚčet  2,00\nZe všech  112,00\na  10,00\n4  b  100,00  110,00\nb  100,00\n"
                          "Účet  110,00\nZe všech  112,00\nCelkem  112,00\nSkupin 3, od 1,00 do 22100\n"));
}

/// The sample's rows, made one at a time as a long print makes them, and counted.
struct CountedSource final : RowSource {
    // Keeps a reference, so the rows must outlive each job that holds this source.
    explicit CountedSource(const MemoryRows& rows) : rows(rows) {}
    int size() const override { return int(rows.record_count()); }
    // Indexes of a source count from 0, records in memory from 1.
    Row row(int index) const override {
        ++made;
        return rows.read(index + 1);
    }

    const MemoryRows& rows;
    // Mutable because reading is const for the print, while the test needs the count.
    mutable int made = 0;
};

TEST_F(DocumentTest, RowsMadeAsTheyPrintSumAsRowsInMemoryDoWithoutARunOfTheirOwn) {
    // More rows than a print keeps made, in groups that run over pages.
    for (int row = 0; row < 3000; ++row)
        post(21100 + row / 700, Decimal::from_units(100 + row % 7, 2), 1, QString::number(row % 3));
    const QByteArray source = R"x(extends = "listing"
groups = [{ by = "ucet", footer = [{ text = "Účet", totals = true }, { text = "Ze všech", under = { balance = "sum(md, 0)" } }] }]
foot = ["Skupin {sum(iif(starts(1), 1, 0))}"])x";
    const auto counted = std::make_shared<CountedSource>(rows);
    const PrintJob made = with_values(PrintJob("listing", rows.schema(), counted));
    const std::string from_source = Document(layout(source), &made).plain_text().toStdString();
    EXPECT_EQ(from_source, text(source));
    // Finding the groups, placing the columns and setting the pages read the rows; the sums follow those runs and
    // make none of their own, which took ten rows' makings for each row.
    EXPECT_LT(counted->made, 8 * 3000);
}

TEST_F(DocumentTest, AGroupsLowestAndHighestReadItsRowsOnceHoweverManyCellsAskForThem) {
    // Groups longer than the rows that a print keeps made.
    for (int row = 0; row < 4000; ++row)
        post(21100 + row / 1500, Decimal::from_units(100 + row * 7 % 13, 2), 1, QString::number(row % 3));
    const QByteArray source = R"x(extends = "listing"
groups = [{ by = "ucet", footer = [
  "Od {lowest(md)} do {highest(md)}, {iif(lowest(md) = highest(md), 'stejné', 'různé')}",
  "Text {lowest(pozn)} až {highest(pozn)}, celkem od {lowest(md, 0)} do {highest(md, 0)}",
] }])x";
    // Prints the layout from a counting source and returns the text with the number of rows made,
    // after checking that rows in memory print the same.
    const auto made = [&](const QByteArray& layout_source) {
        const auto counted = std::make_shared<CountedSource>(rows);
        const PrintJob job = with_values(PrintJob("listing", rows.schema(), counted));
        const std::string printed = Document(layout(layout_source), &job).plain_text().toStdString();
        EXPECT_EQ(printed, text(layout_source));
        return std::pair(printed, counted->made);
    };
    const auto [printed, with_extremes] = made(source);
    EXPECT_THAT(printed, HasSubstr("Od 1,00 do 1,12, různé\nText 0 až 2, celkem od 1,00 do 1,12"));
    // The same layout with first and last in place of the extremes gives the base count. Paging
    // and printing cost about the same in both, so the difference is what the extremes read.
    const int without = made(QByteArray(source).replace("lowest", "first").replace("highest", "last")).second;
    // One run through each group and one through all rows. Each cell read its group's rows again, for every time its
    // footer was set: some 70,000 rows more.
    EXPECT_LE(with_extremes - without, 2 * 4000);
}

/// The sample's rows made a block at a time, as the long prints make theirs, and counted.
struct CountedBlocks final : BlockRowSource {
    explicit CountedBlocks(const MemoryRows& rows) : rows(rows) {}
    int size() const override { return int(rows.record_count()); }
    // Counts the whole block asked for, so rows fetched ahead and not used weigh as much as those
    // printed.
    std::vector<Row> read_block(int first, int count) const override {
        made += count;
        std::vector<Row> block;
        for (int index = first; index < first + count; ++index)
            block.push_back(rows.read(index + 1));
        return block;
    }

    const MemoryRows& rows;
    mutable int made = 0;
};

TEST_F(DocumentTest, ALongListWhoseLinesNeverWrapIsPagedWithoutMakingItsRowsAgain) {
    // Lines that all fit their columns are as tall as designed, so that the pages are set without their rows; a text
    // that wraps or breaks, on whichever row, makes its line taller and moves the page breaks.
    const QString wide = QString("slovo ").repeated(60).trimmed();
    const struct {
        int row;
        QString text;
    } cases[] = {{-1, {}}, {0, wide}, {300, wide}, {599, wide}, {300, "jedna\r\ndvě"}};
    // A row of -1 matches none, so the first case has only short texts. The others put the tall
    // line first, in the middle or last, since missing any one of them would shift the pages after
    // it.
    for (const auto& [special, text] : cases) {
        rows = MemoryRows(rows.schema());
        for (int row = 0; row < 600; ++row)
            post(21100, Decimal::from_units(100 + row % 7, 2), 1,
                 row == special ? text : QString("Příjem %1").arg(row));
        const QByteArray source = "extends = 'listing'\ngroups = []";
        const auto counted = std::make_shared<CountedBlocks>(rows);
        const PrintJob made = with_values(PrintJob("listing", rows.schema(), counted));
        const Document document(layout(source), &made);
        const QString printed = document.plain_text();
        // The same lines, each measured on its own row.
        const PrintJob kept = job();
        // A condition that is always true changes nothing in the output, but it rules out the
        // shortcut of taking all lines as equally tall. This makes it the reference for the quick
        // way.
        const QString measured = Document(layout(source + "\nline = { when = '1 = 1' }"), &kept).plain_text();
        EXPECT_EQ(printed.toStdString(), measured.toStdString()) << "the wide text on row " << special;
        EXPECT_EQ(printed.count("Strana 1 /"), 1);
        // Only the case without a tall line has to be cheap: twice 600 rows, one for each page,
        // and 256 rows of leeway. With a tall line just the output is compared.
        if (special < 0) {
            // Placing the columns and printing read every row once; setting the pages only each page's first.
            EXPECT_LT(counted->made, 2 * 600 + document.page_count() + 256) << "rows made";
        }
    }
}

TEST_F(DocumentTest, SumsAskedOnAnyPageInAnyOrderAddUpTheirGroupsRows) {
    // Groups that begin and end anywhere between the rows up to which a print keeps its sums.
    const auto shown = [](const Decimal& amount) { return amount.to_string().replace('.', ',').toStdString(); };
    std::vector<std::string> wanted; // The last row of each group, with its running balance, and the group's footer.
    int row_number = 0;
    for (const int size : {70, 1, 130, 257, 64}) {
        const int account = 21100 + int(wanted.size());
        Decimal total = Decimal::from_units(0, 2);
        Decimal amount;
        for (int row = 0; row < size; ++row) {
            amount = Decimal::from_units(100 + row_number++ % 7, 2);
            post(account, amount);
            total += amount;
        }
        // By now row_number has moved past the row and equals its printed number. The first group
        // ends as "70 Příjem 1,06 72,10 Celkem za 21100 72,10": ten rounds of 1,00 to 1,06, each
        // adding up to 7,21.
        wanted.push_back(std::to_string(row_number) + " Příjem " + shown(amount) + " " + shown(total) + " Celkem za " +
                         std::to_string(account) + " " + shown(total));
    }
    const QByteArray source = R"x(extends = "listing"
groups = [{ by = "ucet", footer = [{ text = "Celkem za {ucet}", totals = true }] }])x";
    const auto counted = std::make_shared<CountedSource>(rows);
    const PrintJob made = with_values(PrintJob("listing", rows.schema(), counted));
    const Document forwards(layout(source), &made);
    // Two documents of one job, since a single one might answer the second pass from what it kept
    // during the first.
    const Document backwards(layout(source), &made);
    ASSERT_GT(forwards.page_count(), 4);
    std::vector<QString> pages(std::size_t(backwards.page_count()));
    // From the last page back, so that a sum is asked for before those of the earlier pages have
    // been worked out.
    for (int page = backwards.page_count(); page >= 1; --page)
        pages[std::size_t(page - 1)] = backwards.page(page).plain_text();
    QString text;
    for (int page = 1; page <= forwards.page_count(); ++page) {
        EXPECT_EQ(forwards.page(page).plain_text(), pages[std::size_t(page - 1)]) << "page " << page;
        text += pages[std::size_t(page - 1)] + ' ';
    }
    // Simplifying turns line ends and column gaps into single spaces. The match spans the last row
    // and its footer, so it also needs both on one page.
    for (const std::string& footer : wanted)
        EXPECT_THAT(text.simplified().toStdString(), HasSubstr(footer));
}

TEST_F(DocumentTest, WithoutRowsThereIsStillAPageWithZeroTotals) {
    // The empty list still prints its notice, a total of zero and a page numbered 1 / 1, not an
    // empty document.
    EXPECT_THAT(text(), HasSubstr("Zůstatek\nŽádné položky\nCelkem  0,00\nVORN  Strana 1 / 1\n"));
}

TEST_F(DocumentTest, AMemoLongerThanAPageLosesNoWord) {
    QStringList words;
    for (int word = 0; word < 3000; ++word)
        words << QString("w%1w").arg(word);
    post(1, 1, 1, words.join(' '));
    post(1, 2);
    const PrintJob printed = job();
    const Document document(layout(), &printed);
    QStringList found;
    for (int number = 1; number <= document.page_count(); ++number) {
        const Page page = document.page(number);
        for (const Page::Text& line : page.texts) {
            // No caption or other data of the listing begins with a small w, so this picks out the
            // lines of the memo.
            if (line.text.startsWith('w')) {
                found << line.text.split(' ');
                // The foot is the last text of the page, and the memo has to stop at least 3 units
                // above it.
                EXPECT_LT(line.origin.y(), page.texts.back().origin.y() - 3) << "runs into the page's foot";
            }
        }
    }
    EXPECT_GT(document.page_count(), 2);
    EXPECT_EQ(found, words);
}

TEST_F(DocumentTest, ANumberIsSetSmallerButNeverCut) {
    post(1, -123'456'789'012.34_d);
    const PrintJob printed = job();
    const Page page =
        Document(layout("extends = '_form'\ndetail = [[{ value = 'md', picture = '999.99', width = 15 }]]"), &printed)
            .page(1);
    // The amount has far more digits than its picture and column allow. Spaces are removed so that
    // the check is on the digits, sign and comma only.
    EXPECT_EQ(QString(page.texts[0].text).remove(' '), "-123456789012,34");
    EXPECT_LE(page.texts[0].width, 15);
}

TEST_F(DocumentTest, AFormGrowsWithItsTextAndPrintsItsCopy) {
    post(1, 5, 1, "jedna\r\ndvě\r\ntři");
    // The included part uses a name defined by the layout that includes it, so definitions must
    // reach into parts.
    folder.write("_part.toml", "rows = ['{greeting}']");
    const PrintJob printed = job();
    const Page page = Document(layout(R"(extends = "_form"
page = "A4 landscape"
twice = true
define = { greeting = "'Vážení'" }
head = [
  { include = "_part" },
  [{ box = true, rows = ["{pozn}", "{UCTY.pozn}\npod textem"] }, { text = "vedle", box = true }],
  { text = "KOPIE", when = "copy = 2" },
])"),
                               &printed)
                          .page(1);
    // The two copies stand side by side, so each line of text holds both. The condition on copy =
    // 2 lets KOPIE appear just once, and the account without a text of its own leaves no entry.
    EXPECT_EQ(page.plain_text(),
              "Vážení  Vážení\njedna  vedle  jedna  vedle\ndvě  dvě\ntři  tři\npod textem  pod textem\n"
              "KOPIE\nVORN  VORN\n");
    const double last_inside = page.lines()[4][0]->origin.y();
    EXPECT_EQ(std::ranges::count_if(page.rules, [&](const QLineF& rule) { return rule.y1() > last_inside; }), 4);
}

TEST_F(DocumentTest, AlternativesShareOnePlace) {
    const PrintJob printed = job();
    const auto origins = [&](const QByteArray& cells) {
        std::vector<QPointF> found;
        for (const Page::Text& text : Document(layout("head = [[" + cells + "]]"), &printed).page(1).texts)
            found.push_back(text.origin);
        return found;
    };
    // No row is posted, so md is blank and the "not md" cells show. The origins must equal those
    // of a layout with these cells alone: the hidden "a" takes no width beside "b", and the hidden
    // "c" does not push "d" and "e" down.
    EXPECT_EQ(origins(R"({ text = "a", when = "md" }, { text = "b", when = "not md" },
                         { rows = [{ text = "c", when = "md" }, { text = "d", when = "not md" }, "e"] })"),
              origins(R"("b", { rows = ["d", "e"] })"));
}

TEST_F(DocumentTest, ATwinChangesTheColumnsItInherits) {
    post(7, 0, 2);
    // The column marked once shows account 7 as 007 on the first row and leaves the repeat blank.
    // A column whose condition is false goes together with its caption, and blank_zero empties the
    // zero amounts.
    EXPECT_THAT(text(R"(extends = "listing"
groups = []
without = ["balance"]
more_columns = [
  { before = "pozn", head = "Účet", value = "ucet", picture = "@L 999", once = true },
  { head = "Skrytý", value = "ucet", name = "hidden", when = "false" },
  { head = "MD", value = "md", blank_zero = true },
])"),
                HasSubstr("Číslo  Účet  Text  MD\n1  007  Příjem\n2  Příjem\nVORN"));
}

TEST_F(DocumentTest, CaptionsAreTranslatedButNotTheData) {
    // The data repeats a word that is also a caption, so translating the finished text instead of
    // the captions would be noticed.
    post(1, 1, 1, "Strana");
    PrintJob printed = job();
    printed.translator = Translator().for_report(true);
    EXPECT_THAT(Document(layout(), &printed).plain_text().toStdString(),
                AllOf(HasSubstr("Page 1 / 1"), HasSubstr("1  Strana")));
}

TEST_F(DocumentTest, AFaultyLayoutNamesItsFileAndLine) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"\nhead = ['{dal}']", "tested.toml, řádek 2: neznámé jméno dal"},
        {"head = [{ value = 'UCTY.nazev' }]", "neznámé jméno UCTY.nazev"},
        {"\n\nhead = [{ txet = 'a' }]", "řádek 3: neznámý údaj txet"},
        {"head = [{ text = 'a', width = nan }]", "očekává se číslo"},
        {"head = 5", "očekává se seznam"},
        {"head = ['{md']", "chybí }"},
        {"page = 'A3'", "page může být jen"},
        {"extends = 'tested'", "vkládá sám sebe"},
        {"extends = 'listing'\nwithout = ['dal']", "neznámý sloupec dal"},
        {"define = { a = 'b', b = 'a' }\nhead = ['{a}']", "neznámé jméno a"},
        {"page_head = [400]", "nenechávají na straně místo"},
        {QByteArray("\x30\x0e\x01\0\xff\xfe", 6), "tested.toml, řádek 1: soubor je poškozený"},
        {"", "soubor je prázdný"},
    };
    for (const auto& [source, problem] : cases)
        EXPECT_THAT(([this, source = source] { text(source); }), ThrowsMessage<LayoutError>(HasSubstr(problem)));
}

TEST_F(DocumentTest, AUserCopyPrintsWhatItsOriginalDoes) {
    post(21100, 12.5_d, 3);
    // Quotes, a backslash, a line break and a definition are what writing a layout out and reading
    // it back could most easily lose.
    const QByteArray source = R"(extends = "listing"
define = { double = "md * 2" }
head = [{ label = "Uvozovky \" a \\", text = "{double}\nřádek", box = true }])";
    write_user_layout(layout(source), folder.path("KOPIE.FRX"));
    const PrintJob printed = job();
    EXPECT_TRUE(folder.exists("KOPIE.FRT"));
    EXPECT_EQ(Document(read_layout(folder.path("KOPIE.FRX")), &printed).plain_text().toStdString(), text(source));
}

TEST_F(DocumentTest, JobsOfOneKindPrintEachItsOwnDataWhileTheirDocumentsStandSideBySide) {
    const QByteArray form = R"(extends = "_form"
head = ["{khtext} {IN.POZN} {nasobek(2)} {obdobi|maska} {tx('Strana')}"]
detail = ["{ucet} {UCTY.pozn} {running(md)} {sum(md)}"])";
    // The rows are local to this lambda, so the job has to hold what it needs of them by the time
    // it is returned. The function captures factor by value for the same reason.
    const auto made = [&](const QString& mark, int factor, const QString& picture, int account,
                          SchemaPointer schema = Schema::make({UCET, POZN, MD})) {
        MemoryRows own(std::move(schema));
        own.append(own.blank().set(UCET, account).set(MD, factor).set(POZN, "Příjem"));
        own.append(own.blank().set(UCET, 21100).set(MD, 1));
        PrintJob printed = with_values(PrintJob("listing", own));
        printed.value("khtext", mark).value("maska", picture).record("IN", own.rows().front());
        printed.function("nasobek", [factor](const std::vector<Value>& v) { return v[0].to_decimal() * factor; });
        return printed;
    };
    PrintJob english = made("D", 4, "9999/99", 21100);
    english.translator = Translator().for_report(true);
    // Each job differs from its neighbours in a value, a factor, a picture, a language or the
    // order of fields, so anything carried over from one job to another shows up in the text.
    const PrintJob jobs[] = {made("A", 2, "9999/99", 1), made("B", 3, "9999/99", 21100), made("C", 3, "9999.99", 1),
                             english, made("E", 3, "9999/99", 21100, Schema::make({MD, POZN, UCET}))};
    std::vector<std::unique_ptr<Document>> documents;
    // Taken by reference: the document keeps the address of the job in the array, and a copy made
    // by the loop would be gone after each round.
    for (const PrintJob& printed : jobs)
        documents.push_back(std::make_unique<Document>(layout(form), &printed));
    // In the first, nasobek(2) is 2 * 2 = 4 and the rows hold 2 and 1, so the running sum goes
    // 2,00 and 3,00 while the whole is 3,00 on both lines.
    const char* expected[] = {
        "A Příjem 4 2014/03 Strana\n1  2,00 3,00\n21100 Pokladna 3,00 3,00\nA\n",
        "B Příjem 6 2014/03 Strana\n21100 Pokladna 3,00 4,00\n21100 Pokladna 4,00 4,00\nB\n",
        "C Příjem 6 201403,00 Strana\n1  3,00 4,00\n21100 Pokladna 4,00 4,00\nC\n",
        "D Příjem 8 2014/03 Page\n21100 Pokladna 4,00 5,00\n21100 Pokladna 5,00 5,00\nD\n",
        "E Příjem 6 2014/03 Strana\n21100 Pokladna 3,00 4,00\n21100 Pokladna 4,00 4,00\nE\n",
    };
    // Printing starts only after all documents are built, and from the last to the first, so that
    // none can lean on the state left by its own construction.
    for (std::size_t index = std::size(jobs); index-- > 0;)
        EXPECT_THAT(documents[index]->page(1).plain_text().toStdString(), Eq(expected[index])) << index;
}

TEST_F(DocumentTest, ADraftShowsTheExpressionsInPlaceOfData) {
    // Without a job there are no rows or values to read; each expression is shown between ‹ and ›
    // where its result would stand.
    EXPECT_THAT(Document(layout(), nullptr).plain_text().toStdString(),
                AllOf(HasSubstr("Účetní deník\nObdobí: ‹obdobi›"), HasSubstr("‹pozn›  ‹md›")));
}

TEST_F(DocumentTest, HtmlAndDocHoldTheTextAsText) {
    post(1, 1, 70, "<b>Ř&{\\}ñ→");
    const PrintJob printed = job();
    const Document document(layout(), &printed);
    export_document(document, PageRange{2, 1}.pages_of(document), ExportFormat::Html, folder.path("a.htm"));
    // Markup characters in the data must be escaped, or the text would turn bold in a browser.
    // Only page 2 was asked for, so the foot of page 1 must be absent.
    EXPECT_THAT(folder.read("a.htm").toStdString(),
                AllOf(HasSubstr(">&lt;b&gt;Ř&amp;{\\}ñ→<"), HasSubstr("Strana 2 / 2"), Not(HasSubstr("Strana 1"))));
    export_document(document, {1, 2}, ExportFormat::Doc, folder.path("a.doc"));
    // RTF escapes braces and the backslash but not the angle brackets. Letters beyond ASCII are
    // written as a Unicode number and a fallback: Ř is 344 with code d8, ñ is 241 with n, and the
    // arrow is 8594 with a question mark.
    EXPECT_THAT(folder.read("a.doc").toStdString(),
                AllOf(StartsWith("{\\rtf1"), HasSubstr(R"( <b>\u344\'d8&\{\\\}\u241n\u8594?})")));
}

/// The text of a DOC file as a word processor reads it: a Unicode mark gives its letter and the one character after it,
/// which stands in for readers without such marks, is passed over; a code is a letter of code page 1250; other control
/// words and the braces of groups are no text.
QString read_back_doc(const QByteArray& rtf) {
    QString text;
    bool stand_in = false;
    // The cast to uchar is needed because std::isalpha is undefined for negative values, and bytes
    // above 127 may be negative as char.
    const auto is_letter = [&](qsizetype at) { return at < rtf.size() && std::isalpha(uchar(rtf[at])); };
    const auto is_digit = [&](qsizetype at) { return at < rtf.size() && std::isdigit(uchar(rtf[at])); };
    for (qsizetype at = 0; at < rtf.size();) {
        QString letter;
        if (rtf[at] == '\\' && at + 1 < rtf.size() && rtf[at + 1] == '\'') {
            letter = decode(QByteArray::fromHex(rtf.mid(at + 2, 2)));
            at += 4;
        } else if (rtf[at] == '\\' && is_letter(at + 1)) {
            qsizetype end = at + 1;
            while (is_letter(end))
                ++end;
            const QByteArray word = rtf.mid(at + 1, end - at - 1);
            qsizetype digits = end < rtf.size() && rtf[end] == '-' ? end + 1 : end;
            while (is_digit(digits))
                ++digits;
            // RTF writes these numbers as signed 16-bit values. Converting to char16_t brings a
            // negative one back to its letter: -4096 becomes 61440.
            const short number = rtf.mid(end, digits - end).toShort();
            // One space after a control word ends the word and is no part of the text; a second
            // one would be.
            at = digits < rtf.size() && rtf[digits] == ' ' ? digits + 1 : digits;
            if (word == "u") {
                text += QChar(char16_t(number));
                stand_in = true;
            }
            // Skips the end of the loop, so that a control word between a Unicode mark and its
            // fallback does not use up the flag.
            continue;
        } else if (rtf[at] == '\\') {
            letter = QChar(rtf[at + 1]);
            at += 2;
        } else if (rtf[at] == '{' || rtf[at] == '}' || rtf[at] == '\r' || rtf[at] == '\n') {
            ++at;
            continue;
        } else {
            letter = QChar(rtf[at++]);
        }
        if (!std::exchange(stand_in, false))
            text += letter;
    }
    return text;
}

TEST_F(DocumentTest, DocReadsBackTheLettersThatItsCodePageLacks) {
    // Superscripts, the half sign and the thin and en spaces have no code in page 1250, so they
    // survive only through their Unicode marks. Reading fallbacks alone would lose them.
    const QStringList texts = {"m² kanceláře",   "vodné 3 m³",        "Sleva ½ ceny",
                               "úzká\u2009řada", "půl\u2002mezery 5", "Ř&{\\}ñ→"};
    for (const QString& text : texts)
        post(1, 1, 1, text);
    const PrintJob printed = job();
    export_document(Document(layout(), &printed), {1}, ExportFormat::Doc, folder.path("a.doc"));
    const QString read = read_back_doc(folder.read("a.doc"));
    for (const QString& text : texts)
        EXPECT_TRUE(read.contains(text)) << text.toStdString() << " in\n" << read.toStdString();
}

TEST_F(DocumentTest, ACancelledExportLeavesTheOldFile) {
    post(1, 1, 200);
    const PrintJob printed = job();
    ScriptedPrompts prompts;
    prompts.cancel_at = 2;
    const auto progress = prompts.progress("", 0, Cancel::Offered);
    // This document is built without the progress, so the cancelling strikes the export itself. It
    // is reported by returning false, not by an exception.
    EXPECT_FALSE(export_document(Document(layout(), &printed), {1, 2, 3}, ExportFormat::Pdf,
                                 folder.write("a.pdf", "old"), progress.get()));
    EXPECT_EQ(folder.read("a.pdf"), "old");
    // The progress stays cancelled after the export, so a layout started with it gives up and has
    // no pages.
    EXPECT_EQ(Document(layout(), &printed, progress.get()).page_count(), 0);
}

}
}
