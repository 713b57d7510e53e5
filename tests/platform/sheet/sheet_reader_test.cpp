/*
 * Checks that read_first_sheet gives the right cells from .xls and .xlsx files and refuses damaged
 * or oversized ones with a FileError that names the file. Test books are written to a temporary
 * folder by Workbook, by the xlsx helpers or by Excel97Book, and damage is done to the bytes of a
 * good one. described() turns rows into short strings, so that a whole sheet is compared at once.
 * The last tests also bound time and memory, because a refusal has to come before the contents are
 * unpacked or stored.
 */
#include "excel97_book.h"
#include "platform/base/error.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/workbook.h"
#include "support/peak_memory.h"
#include "support/temp_folder.h"
#include "support/xlsx_file.h"
#include "support/zip_entries.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <limits>

namespace vorn {
namespace {

/// The kind and the value of each cell, as "N:12.5", "T:text", "D:2014-01-02", "M:2014-01-03 10:30", "L:1" or "-".
QStringList described(const SheetRows& rows) {
    QStringList lines;
    for (const auto& row : rows) {
        QStringList cells;
        for (const Value& cell : row) {
            if (cell.is_number())
                cells << "N:" + cell.to_decimal().normalized().to_string();
            else if (cell.is_text())
                cells << "T:" + cell.to_text();
            else if (cell.is_date())
                cells << "D:" + cell.to_date().to_iso();
            else if (cell.is_date_time())
                cells << "M:" + cell.to_date_time().date().to_iso() + " " +
                             QString("%1:%2").arg(cell.to_date_time().hour()).arg(cell.to_date_time().minute());
            else if (cell.is_logical())
                cells << QString("L:%1").arg(cell.to_bool());
            else
                cells << "-";
        }
        lines << cells.join(' ');
    }
    return lines;
}

QStringList described(const Sheet& sheet) {
    return described(sheet.rows);
}

// Rows of unequal length, an empty row and gaps within a row, so that the tests see how missing
// cells are filled in. The logical is in the sixth column, beyond the five that the first
// comparison asks for.
const std::vector<std::vector<Value>> book = {
    {"Č.", "Datum", "Popis", "Příjem"},
    {1, Date(2014, 1, 2), "Žluťoučký kůň", 1234.56_d, {}, true},
    {2, DateTime(Date(2014, 1, 3), 10, 30), " hotově ", {}, -0.0001_d},
    {},
    {4},
};

TEST(SheetReader, AWorkbookReadsTheSameSavedAsXlsOrAsXlsx) {
    const TempFolder folder;
    Workbook xls;
    for (const auto& row : book) {
        std::vector<SheetCell> cells;
        // A file keeps a moment as a number of days, and the cell's format tells it from a plain
        // day, so a moment needs a format with hours.
        for (const Value& value : row)
            cells.push_back({value, value.is_date_time() ? CellStyle{.number_format = "d.m.yyyy h:mm"} : CellStyle{}});
        xls.add_row(cells);
    }
    xls.save(folder.path("kniha.xls"));
    write_xlsx(folder.path("kniha.xlsx"), book);

    // Ten rows are asked for and five come: reading ends at the last row that holds anything,
    // while the empty fourth row keeps its place and each row is filled to five cells.
    const QStringList expected = {
        "T:Č. T:Datum T:Popis T:Příjem -",
        "N:1 D:2014-01-02 T:Žluťoučký kůň N:1234.56 -",
        "N:2 M:2014-01-03 10:30 T: hotově  - N:-0.0001",
        "- - - - -",
        "N:4 - - - -",
    };
    for (const char* name : {"kniha.xls", "kniha.xlsx"}) {
        const auto rows = read_first_sheet(folder.path(name), 10, 5);
        ASSERT_TRUE(rows) << name;
        EXPECT_EQ(described(*rows), expected) << name;
        // With two rows kept, the three below them give one first cell each: 2, nothing and 4.
        const auto two = read_first_sheet(folder.path(name), 2, 2);
        EXPECT_EQ(two->rows.size(), 2u) << name;
        EXPECT_EQ(described({two->first_cells_below}), QStringList{"N:2 - N:4"})
            << name << ": the first cell of each row below, up to the last that holds one";
    }
    // The logical of the sixth column is there when asked for.
    EXPECT_EQ(described(*read_first_sheet(folder.path("kniha.xlsx"), 2, 6)).at(1).section(' ', -1), "L:1");
}

/// The cells in the kinds that Excel 97 and later store them, with shared texts that run on into a further record.
Excel97Book later_book() {
    Excel97Book book;
    // 14 and 20 are formats built into Excel, a day and a time, and need no record of their own.
    const int day = book.style(14);
    const int moment = book.style(book.format("d.m.yyyy\\ h:mm"));
    const int time = book.style(20);
    const QString long_text = QString("Žluťoučký kůň ").repeated(40);
    // Breaking at 600 bytes cuts two texts in the middle. The first record takes 291 of the long
    // text's 520 two-byte characters, the second its other 229 and 138 of the next text's 306
    // one-byte characters, so both widths are carried over a break.
    book.shared({"Č.", long_text, "plain " + QString(300, u'x'), " hotově "}, 600);
    book.shared_label(0, 0, 0).label(0, 1, "Datum").formula_text(0, 2, "Popis").shared_label(0, 3, 1);
    book.packed(1, 0, 1 << 2 | 0x02).number(1, 1, 41641, day).shared_label(1, 2, 3).number(1, 3, 1234.56);
    book.logical(1, 5, true);
    // 2 << 2 | 2 is the whole number 2, and 123456 << 2 | 3 is 123456 / 100 = 1234.56. The
    // moment's fraction .4375 of a day is 10.5 hours, so 10:30.
    book.packed(2, 0, 2 << 2 | 0x02)
        .number(2, 1, 41642.4375, moment)
        .shared_label(2, 2, 2)
        .packed(2, 3, 123456 << 2 | 0x03);
    // The error and the time without a day are both expected to read as empty cells.
    book.number(2, 4, -0.0001).error(2, 5).number(2, 6, 0.5, time);
    // Row 3 is left out to make a gap, and the last number lies far below the rows that the test
    // asks for.
    book.packed_row(4, 0, {4 << 2 | 0x02, 250 << 2 | 0x03}).formula_number(4, 2, 2.5).number(40000, 0, 1);
    return book;
}

TEST(SheetReader, ReadsTheCellsOfExcel97AndLater) {
    const TempFolder folder;
    folder.write("later.xls", later_book().file());
    const auto rows = read_first_sheet(folder.path("later.xls"), 10, 7);
    ASSERT_TRUE(rows);
    const QStringList expected = {
        "T:Č. T:Datum T:Popis T:" + QString("Žluťoučký kůň ").repeated(40) + " - - -",
        "N:1 D:2014-01-02 T: hotově  N:1234.56 - L:1 -",
        "N:2 M:2014-01-03 10:30 T:plain " + QString(300, u'x') + " N:1234.56 N:-0.0001 - -",
        "- - - - - - -",
        "N:4 N:2.5 N:2.5 - - - -",
    };
    EXPECT_EQ(described(*rows).mid(0, 5), expected);
    EXPECT_EQ(rows->rows.size(), 10u) << "a first cell far below keeps every row asked for";
    // Rows 10 to 40000, counted from 0, are 39,991; the last of them holds the 1.
    ASSERT_EQ(rows->first_cells_below.size(), 39'991u);
    EXPECT_EQ(described({rows->first_cells_below}).value(0).section(' ', -1), "N:1");

    // A short book may lie in the container's small sectors.
    Excel97Book small;
    small.shared({"Pokladna"});
    small.shared_label(0, 0, 0).number(1, 1, -12.5);
    folder.write("small.xls", small.small_file());
    EXPECT_EQ(described(*read_first_sheet(folder.path("small.xls"), 5, 2)), (QStringList{"T:Pokladna -", "- N:-12.5"}));

    // Cut anywhere in the book's own bytes, it is refused; cut in the padding after them, it reads whole.
    const QByteArray whole = small.small_file();
    // small_file() lays out the header and three sectors of tables, 4 * 512 bytes, ahead of the
    // book's bytes. A change of that layout moves this limit.
    const qsizetype book_end = 4 * 512 + small.stream().size();
    // Makes sure that there is padding to cut, or the second half of the rule would go untested.
    ASSERT_LT(book_end, whole.size());
    for (qsizetype size = 0; size < whole.size(); ++size) {
        folder.write("cut.xls", whole.left(size));
        // The two size checks together fix the limit to the byte: a file that reads must reach the
        // book's end, and one that is refused must fall short of it. Any exception other than
        // FileError fails the test.
        try {
            const auto cut = read_first_sheet(folder.path("cut.xls"), 5, 2);
            EXPECT_GE(size, book_end) << "read when cut to " << size;
            EXPECT_EQ(described(*cut), (QStringList{"T:Pokladna -", "- N:-12.5"})) << size;
        } catch (const FileError&) {
            EXPECT_LT(size, book_end) << "refused when cut to " << size;
        }
    }
}

TEST(SheetReader, AWorkbookWhosePartFailsItsChecksumIsRefusedNamingThePart) {
    const TempFolder folder;
    write_xlsx(folder.path("kniha.xlsx"), book);
    const QByteArray whole = folder.read("kniha.xlsx");
    // The untouched file reads, so the refusals below come from the checksum alone.
    ASSERT_NO_THROW(read_first_sheet(folder.path("kniha.xlsx"), 5, 6));
    for (const char* part : {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/sharedStrings.xml",
                             "xl/worksheets/list1.xml"}) {
        folder.write("vadna.xlsx", with_checksum(whole, part, 0x12345678));
        try {
            read_first_sheet(folder.path("vadna.xlsx"), 5, 6);
            ADD_FAILURE() << part << " read";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(QString("část ") + part + " je poškozena: nesouhlasí její kontrolní"))
                << error.message().toStdString();
        }
    }
    // A figure of a sheet stored as it stands, changed on its way: its part no longer makes its checksum.
    write_xlsx_sheet(folder.path("ulozena.xlsx"), "<row r=\"1\"><c r=\"A1\"><v>1234.56</v></c></row>");
    replace_xlsx_part(folder.path("ulozena.xlsx"), "xl/worksheets/list1.xml",
                      "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                      "2006/main\"><sheetData><row r=\"1\"><c r=\"A1\"><v>1234.56</v></c></row></sheetData>"
                      "</worksheet>");
    EXPECT_EQ(described(*read_first_sheet(folder.path("ulozena.xlsx"), 1, 1)), QStringList{"N:1234.56"});
    QByteArray changed = folder.read("ulozena.xlsx");
    // Shows that the figure lies unpacked in the file, and once. In a compressed part the search
    // would find nothing and the replacement below would change nothing.
    ASSERT_EQ(changed.count("1234.56"), 1);
    // The new figure is as long as the old one, so sizes and offsets still agree and only the
    // checksum can tell.
    changed.replace("1234.56", "1834.56");
    folder.write("zmenena.xlsx", changed);
    EXPECT_THROW(read_first_sheet(folder.path("zmenena.xlsx"), 1, 1), FileError);
}

TEST(SheetReader, AFileThatIsNoWorkbookIsNamed) {
    const TempFolder folder;
    Workbook xls;
    xls.add_row({{1}});
    xls.save(folder.path("cut.xls"));
    QFile cut(folder.path("cut.xls"));
    // Leaves the container's 512-byte header whole and 88 bytes of what follows, so the file
    // begins as a good one does.
    ASSERT_TRUE(cut.resize(600));
    folder.write("text.xlsx", "Datum;Částka\n");
    folder.write("zip.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x'));
    // "none.xls" was never written: a missing file has to be named in the same way as a bad one.
    for (const char* name : {"cut.xls", "text.xlsx", "zip.xlsx", "none.xls"}) {
        try {
            read_first_sheet(folder.path(name), 10, 5);
            ADD_FAILURE() << name;
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(name)) << error.message().toStdString();
        }
    }
}

}
}

namespace vorn {
namespace {

// Asks for enough columns to reach C3, the cell that the tests below spoil. An exception of
// another type is not caught here and fails the test that called.
void expect_refused(const QString& path, const QStringList& named) {
    try {
        read_first_sheet(path, 10, 7);
        ADD_FAILURE() << path.toStdString() << " was read";
    } catch (const FileError& error) {
        for (const QString& name : named)
            EXPECT_TRUE(error.message().contains(name)) << error.message().toStdString();
    }
}

// Takes the bytes by value, so the good book stays whole for the next damage. Four bytes must
// exist from `at` on.
QByteArray with_double_word(QByteArray bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

TEST(SheetReader, ADamagedXlsIsRefusedByName) {
    const TempFolder folder;
    const QByteArray good = later_book().file();
    constexpr int sector = 512;
    const qsizetype allocation = good.size() - sector; // The container's last sector.
    // The search starts past the container's header. The sheet's offset follows the record's type
    // and length, hence the + 4 where it is damaged.
    const qsizetype sheet_entry = good.indexOf("\x85\x00", sector);
    // The start of the first shared text, "Č.": its length 2, the flag 1 and the letter's two
    // bytes. The flag is therefore at `shared + 2`, and the length at `shared` itself.
    const qsizetype shared = good.indexOf(QByteArray("\x02\x00\x01\x0C\x01", 5));
    // Each entry breaks one thing: a text's flags or length, the file's end, a link that leads
    // back to an earlier sector or far beyond the file, the directory's place, the sheet's offset
    // or a record's length. The positions are taken from the good book, so a change to
    // later_book() must keep its first shared text findable.
    const std::pair<const char*, QByteArray> damaged[] = {
        // The first shared text says that it carries formatting and more, which ended the program once.
        {"flags.xls", QByteArray(good).replace(shared + 2, 1, "\x0F")},
        {"short.xls", good.left(3000)},
        {"header.xls", good.left(600)},
        {"loop.xls", with_double_word(good, allocation + 4 * 3, 2)},
        {"beyond.xls", with_double_word(good, allocation, 0x7FFFFFF0)},
        {"directory.xls", with_double_word(good, 0x30, 99)},
        {"text.xls", QByteArray(good).replace(shared, 2, "\xFF\x7F")},
        {"sheet.xls", with_double_word(good, sheet_entry + 4, 0xFFFFFF)},
        {"record.xls", QByteArray(good).replace(sector + 2, 2, "\xF0\xFF")},
    };
    for (const auto& [name, bytes] : damaged) {
        folder.write(name, bytes);
        expect_refused(folder.path(name), {name});
    }

    // A book locked by a password cannot be read, and says so.
    const QByteArray code_page("\x42\x00\x02\x00\xB0\x04", 6), password("\x2F\x00\x02\x00\x00\x00", 6);
    folder.write("locked.xls", QByteArray(good).replace(code_page, password));
    expect_refused(folder.path("locked.xls"), {"locked.xls", "heslem"});
}

TEST(SheetReader, ANumberOrDateThatDoesNotFitIsNamedWithItsFileSheetAndCell) {
    const TempFolder folder;
    // The good number in A1 shows that the reader gets as far as the bad one; row 2 and column 2,
    // counted from 0, are C3. With `as_date` the same value is judged as a day rather than as a
    // number.
    const auto xls = [&](const char* name, double value, bool as_date, bool from_1904 = false) {
        Excel97Book book;
        if (from_1904)
            book.date_system_1904();
        const int style = as_date ? book.style(14) : 0;
        book.number(0, 0, 1).number(2, 2, value, style);
        folder.write(name, book.file("Pokladna"));
    };
    xls("large.xls", 1e300, false);
    xls("nan.xls", std::nan(""), false);
    xls("date.xls", 1e300, true);
    // The cell's text is written as given, so a test can choose its reference, type and style;
    // `s="1"` is read as a day and `s="2"` as a moment.
    const auto xlsx = [&](const char* name, const QString& cell) {
        write_xlsx_sheet(folder.path(name),
                         "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"3\">" + cell + "</row>");
    };
    xlsx("large.xlsx", "<c r=\"C3\"><v>1e300</v></c>");
    xlsx("nan.xlsx", "<c r=\"C3\"><v>NaN</v></c>");
    xlsx("date.xlsx", "<c r=\"C3\" s=\"1\"><v>1e300</v></c>");
    xlsx("wrong.xlsx", "<c r=\"C3\"><v>12x</v></c>");
    for (const char* name : {"large.xls", "nan.xls", "date.xls", "large.xlsx", "nan.xlsx", "date.xlsx", "wrong.xlsx"})
        expect_refused(folder.path(name), {name, "Pokladna", "C3"});

    // Days that no workbook can hold, in either date system, and a text that claims to be a date.
    xls("past_9999_1904.xls", 2'958'000, true, true);
    xls("negative.xls", -1, true);
    xls("infinite.xls", -std::numeric_limits<double>::infinity(), true);
    xlsx("negative.xlsx", "<c r=\"C3\" s=\"1\"><v>-1</v></c>");
    xlsx("infinite.xlsx", "<c r=\"C3\" s=\"1\"><v>-INF</v></c>");
    xlsx("text.xlsx", "<c r=\"C3\" t=\"d\"><v>31.01.2014</v></c>");
    xlsx("month.xlsx", "<c r=\"C3\" t=\"d\"><v>2014-13-01</v></c>");
    xlsx("time.xlsx", "<c r=\"C3\" t=\"d\"><v>2014-01-31Tnoon</v></c>");
    // A moment that rounds to its second past the last day; days written as text before the first day number.
    xlsx("past_9999_moment.xlsx", "<c r=\"C3\" s=\"2\"><v>2958465.99999999</v></c>");
    xlsx("first_year.xlsx", "<c r=\"C3\" t=\"d\"><v>0001-01-01</v></c>");
    xlsx("before_0.xlsx", "<c r=\"C3\" t=\"d\"><v>1899-12-30T12:00:00</v></c>");
    for (const char* name :
         {"past_9999_1904.xls", "negative.xls", "infinite.xls", "negative.xlsx", "infinite.xlsx", "text.xlsx",
          "month.xlsx", "time.xlsx", "past_9999_moment.xlsx", "first_year.xlsx", "before_0.xlsx"})
        expect_refused(folder.path(name), {name, "Pokladna", "C3"});
    // The last day still holds at .9999, about nine seconds before midnight, while the .99999999
    // refused above is less than a millisecond short and rounds into the next day. The cell beside
    // it holds the earliest day accepted as text, a day after the one refused above.
    xlsx("last_moment.xlsx", "<c r=\"C3\" s=\"2\"><v>2958465.9999</v></c><c r=\"D3\" t=\"d\"><v>1899-12-31</v></c>");
    EXPECT_EQ(described(*read_first_sheet(folder.path("last_moment.xlsx"), 5, 4)).value(2),
              "- - M:9999-12-31 23:59 D:1899-12-31");
    // 2,957,003 + 1462 = 2,958,465, exactly the last day.
    xls("last_1904.xls", 2'957'003, true, true);
    EXPECT_EQ(described(*read_first_sheet(folder.path("last_1904.xls"), 5, 4)).value(2), "- - D:9999-12-31 -");
    // Without a style of its own, the cell is expected to give the day and drop the time.
    xlsx("iso.xlsx", "<c r=\"C3\" t=\"d\"><v>2014-01-31T10:30:00</v></c>");
    EXPECT_EQ(described(*read_first_sheet(folder.path("iso.xlsx"), 5, 4)).value(2), "- - D:2014-01-31 -");

    // Seven letters lie beyond the last column; the three of the last one are read.
    xlsx("column.xlsx", "<c r=\"ABCDEFG3\"><v>1</v></c>");
    expect_refused(folder.path("column.xlsx"), {"column.xlsx", "Pokladna", "ABCDEFG3"});
    // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column. It lies outside the four columns
    // asked for, so it is accepted but not returned, and C3 is still read although it comes after
    // it.
    xlsx("last.xlsx", "<c r=\"XFD3\"><v>1</v></c><c r=\"C3\"><v>2</v></c>");
    EXPECT_EQ(described(*read_first_sheet(folder.path("last.xlsx"), 5, 4)).value(2), "- - N:2 -");
}

TEST(SheetReader, RowsArePlacedByTheirNumbersInWhateverOrderTheyCome) {
    const TempFolder folder;
    write_xlsx_sheet(folder.path("order.xlsx"), "<row r=\"10\"><c r=\"A10\"><v>10</v></c></row>"
                                                "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                                "<row r=\"7\"><c r=\"B7\"><v>7</v></c></row>"
                                                "<row><c><v>8</v></c></row>");
    // The row without a number follows the one before it in the file, 7, and so becomes 8, not 11;
    // its cell without a reference goes to the first column.
    EXPECT_EQ(described(*read_first_sheet(folder.path("order.xlsx"), 10, 2)),
              (QStringList{"N:1 -", "- -", "- -", "- -", "- -", "- -", "- N:7", "N:8 -", "- -", "N:10 -"}));
    const auto five = read_first_sheet(folder.path("order.xlsx"), 5, 2);
    EXPECT_EQ(described(*five), (QStringList{"N:1 -", "- -", "- -", "- -", "- -"}))
        << "a row past the limit does not end the reading";
    // Rows 6 to 10: row 7 has a value in B only, so its first cell is empty like those of the
    // missing rows.
    EXPECT_EQ(described({five->first_cells_below}), QStringList{"- - N:8 - N:10"});

    // A sheet has 1,048,576 rows, so this is the first one too many. The cell carries no
    // reference, and the message must still name it from its row and its place.
    write_xlsx_sheet(folder.path("beyond.xlsx"), "<row r=\"1048577\"><c><v>1</v></c></row>");
    expect_refused(folder.path("beyond.xlsx"), {"beyond.xlsx", "Pokladna", "A1048577"});
}

TEST(SheetReader, AnXlsxReadsOfItsSharedTextsOnlyThoseThatItsSheetNames) {
    const TempFolder folder;
    write_xlsx_sheet(folder.path("many.xlsx"), "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row>"
                                               "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c>"
                                               "<c r=\"B2\" t=\"s\"><v>2</v></c></row>"
                                               "<row r=\"9\"><c r=\"A9\" t=\"s\"><v>1</v></c></row>");
    // Three million texts of a hostile book, of which the sheet names three.
    QByteArray texts = "<sst><si><t>první</t></si><si><r><t>druhý</t></r><rPh><t>x</t></rPh></si><si><t>třetí</t></si>";
    // Starts at 3 because three texts are already there; base 36 keeps the rest short.
    for (int index = 3; index < 3'000'000; ++index)
        texts += "<si><t>" + QByteArray::number(index, 36) + "</t></si>";
    replace_xlsx_part(folder.path("many.xlsx"), "xl/sharedStrings.xml", texts + "</sst>");
    QElapsedTimer timer;
    timer.start();
    const auto read = read_first_sheet(folder.path("many.xlsx"), 2, 2);
    if (!under_address_sanitizer)
        EXPECT_LT(timer.elapsed(), 1000);
    // The sheet names the texts out of order and one of them twice, so each must go to the cells
    // that asked for it and not be handed out in the table's order.
    EXPECT_EQ(described(*read), (QStringList{"T:třetí -", "T:první T:třetí"}));
    // A text named only in a row below the limit is still looked up. The small text marked rPh, a
    // reading aid, must not be joined to it.
    EXPECT_EQ(described({read->first_cells_below}), QStringList{"- - - - - - T:druhý"});

    // Index 3 in a table of one text: the file is refused rather than the cell left empty.
    write_xlsx_sheet(folder.path("beyond.xlsx"), "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>");
    replace_xlsx_part(folder.path("beyond.xlsx"), "xl/sharedStrings.xml", "<sst><si><t>a</t></si></sst>");
    expect_refused(folder.path("beyond.xlsx"), {"beyond.xlsx"});
}

// The highest use of the process so far, which never falls, so a test takes it before and after.
// Linux gives it in kilobytes.
long peak_memory_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(SheetReader, AnXlsxThatWouldUnpackIntoGigabytesIsRefusedAtOnce) {
    const TempFolder folder;
    // Four million equal characters pack into a tiny part of their size, which makes a small file
    // with a large sheet.
    const QString filler(4 << 20, u' ');
    write_xlsx_sheet(folder.path("bomb.xlsx"),
                     "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + filler + "</t></is></c></row>");
    write_xlsx_sheet(folder.path("small.xlsx"), "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    // The sheet itself is small, but its entry claims 3.75 GiB unpacked; the claim alone must be
    // enough to refuse it.
    folder.write("declared.xlsx", with_declared_size(folder.read("small.xlsx"), "xl/worksheets/list1.xml", 0xF0000000));

    // Taken after the files are written, so the memory that building them needed is already in the
    // peak and is not charged to the reader.
    const long memory_before = peak_memory_kb();
    QElapsedTimer timer;
    timer.start();
    for (const char* name : {"bomb.xlsx", "declared.xlsx"})
        expect_refused(folder.path(name), {name, "xl/worksheets/list1.xml"});
    EXPECT_LT(timer.elapsed(), 1000);
    // 64 << 10 kilobytes are 64 MB, far below the size that the second file declares.
    EXPECT_LT(peak_memory_kb() - memory_before, 64 << 10);
}

TEST(SheetReader, AWorkbookThatWouldMakeMoreThanAnyWorkbookReasonablyDoesIsRefusedByNameAtOnce) {
    const TempFolder folder;
    Excel97Book letters;
    // One text more than four million. The sheet uses just the first, so the size of the table is
    // what has to be refused.
    letters.shared_repeated("a", 4'000'001);
    letters.shared_label(0, 0, 0);
    folder.write("letters.xls", letters.file());

    // Texts that the sheet does not name are passed over, but counted.
    write_xlsx_sheet(folder.path("empty.xlsx"),
                     "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>4000000</v></c></row>");
    // Indexes count from 0, so the 4,000,000 that B1 names is the last text here and does exist;
    // the refusal cannot come from a missing text.
    const QByteArray empty = "<sst>" + QByteArray("<si/>").repeated(4'000'001);
    replace_xlsx_part(folder.path("empty.xlsx"), "xl/sharedStrings.xml", empty + "</sst>");

    // The table may say at once how large it is.
    write_xlsx_sheet(folder.path("declared.xlsx"), "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>");
    // Holds a single text but declares too many, so this is refused on the declaration and not by
    // counting.
    replace_xlsx_part(folder.path("declared.xlsx"), "xl/sharedStrings.xml",
                      "<sst uniqueCount=\"4000001\"><si><t>a</t></si></sst>");

    // The sanitizers' checks and allocator make time and memory no measure of the reader.
    const bool measured = !under_address_sanitizer;
    for (const char* name : {"letters.xls", "empty.xlsx", "declared.xlsx"}) {
        QElapsedTimer timer;
        timer.start();
        // The refusal is checked inside the measured call, so it is tested under the sanitizers
        // too, before the limits are skipped. "rozumně" makes sure that the size is the reason
        // given, not some other damage.
        const auto peak = peak_kb_of([&] { expect_refused(folder.path(name), {name, "rozumně"}); });
        if (!measured)
            continue;
        EXPECT_LT(timer.elapsed(), 10'000) << name;
        // The peak may be unavailable, and then the time limit stands alone.
        if (peak)
            EXPECT_LT(*peak, 160 << 10) << name;
    }
}

}
}
