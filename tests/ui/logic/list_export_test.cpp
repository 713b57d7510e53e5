/*
 * Exports one small list to files whose format follows from the extension of the picked name, then
 * compares the decoded text, or for XML lets an outside checker judge it. Failures are checked by
 * the message shown and by the absence of a file. A final test compares peak memory for a short
 * and a long list to show that rows are written as they are read.
 */
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "platform/xbase/memory_rows.h"
#include "support/peak_memory.h"
#include "support/printers.h"
#include "support/test_installation.h"
#include "ui/logic/list_export.h"

#include <QProcess>
#include <gmock/gmock.h>

namespace vorn {
namespace {

constexpr auto NAZEV = fields::text("NAZEV", 30);
constexpr auto CASTKA = fields::decimal("CASTKA");
constexpr auto DEN = fields::date("DEN");
constexpr auto HOTOVO = fields::logical("HOTOVO");

struct ListExportTest : testing::Test, TestInstallation {
    ListExportTest() {
        // Holds the characters that CSV, HTML and XML each have to escape, and is the only row the
        // filter lets through; the second one is there to be left out.
        rows.append(rows.blank().set(NAZEV, "Žák & <\"syn\">").set(CASTKA, 1234.5_d).set(HOTOVO, true));
        rows.append(rows.blank().set(NAZEV, "Skrytý").set(DEN, Date(2014, 1, 2)));
    }
    // The file name has to be queued first, because the export asks for it. A missing file is
    // reported as a text, so that one comparison covers both outcomes.
    QString exported(const char* name) {
        prompts.will_pick(path(name));
        export_list(kh, list);
        return QFile::exists(path(name)) ? decode(read_file(path(name))) : "no file";
    }

    MemoryRows rows{Schema::make({NAZEV, CASTKA, DEN, HOTOVO})};
    ListExport list{
        "A & B",
        rows,
        [](const Row& row) { return row[HOTOVO]; },
        {{"< Název", NAZEV}, {"1. částka", [](const Row& row) { return row[CASTKA]; }}, {"", DEN}, {"", HOTOVO}}};
};

TEST_F(ListExportTest, WritesTheFilteredRowsInEachTextFormat) {
    // Headings become identifiers: accents and capitals go, other characters turn into
    // underscores, and a leading digit gets one in front. Empty headings become x, and the second
    // of them x_2 to stay unique. Quotes inside a value are doubled, and amounts keep a decimal
    // point here but a comma in the other text formats.
    EXPECT_EQ(exported("a.csv"), "__nazev,_1__castka,x,x_2\r\n\"Žák & <\"\"syn\"\">\",1234.50,,ANO\r\n");
    EXPECT_EQ(prompts.last_text(), "Export byl uložen do souboru:" + path("a.csv"));
    EXPECT_EQ(exported("a.TXT"), "Žák & <\"syn\">\t1234,50\t\tANO\r\n");
    const QString page = exported("a.html");
    EXPECT_TRUE(page.contains("<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                              "charset=windows-1250\">\r\n<title>A &amp; B</title>\r\n</head>\r\n \r\n"));
    EXPECT_TRUE(page.contains(
        "<td>Žák &amp; &lt;\"syn\"&gt;</td> <td align=\"right\">1234,50</td> <td></td> <td>ANO</td> \r\n</tr>"));
    EXPECT_NE(exported("a.xls"), "no file");
}

TEST_F(ListExportTest, XmlMeetsItsSchema) {
    // An empty filter lets all rows through, which brings in the second row, the one with a date.
    list.filter = {};
    EXPECT_TRUE(exported("SEZNAM.XML").contains("<x>2014-01-02</x>"));
    QProcess checker;
    // The schema is written by the export too, beside the XML file. The checker must be installed,
    // or the wait below fails.
    checker.start("xmllint", {"--noout", "--schema", path("SEZNAM.XSD"), path("SEZNAM.XML")});
    ASSERT_TRUE(checker.waitForFinished());
    EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardError().toStdString();
}

TEST_F(ListExportTest, SaysWhyNothingWasWritten) {
    EXPECT_EQ(exported("a.doc"), "no file");
    EXPECT_EQ(prompts.last_text(), "Neznámý typ souboru.");
    EXPECT_EQ(exported("missing/a.htm"), "no file");
    EXPECT_EQ(prompts.messages.back().icon, Icon::Stop);
    // With no row passing, the user gets a notice and no file holding bare headings is left
    // behind.
    list.filter = [](const Row&) { return false; };
    EXPECT_EQ(exported("a.csv"), "no file");
    EXPECT_EQ(prompts.notices.back(), "Žádná data nebyla exportována");
}

TEST_F(ListExportTest, AListTenTimesAsLongTakesNoMoreMemory) {
    if (under_address_sanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    const auto add_rows = [&](int count) {
        for (int row = 0; row < count; ++row)
            rows.append(rows.blank()
                            .set(NAZEV, QString("Položka seznamu číslo %1").arg(row))
                            .set(CASTKA, Decimal::from_units(row, 2))
                            .set(HOTOVO, true));
    };
    // Measures one export for each format. An empty result means that the peak could not be
    // measured, which the caller has to check before comparing.
    const auto peaks = [&] {
        std::vector<qint64> found;
        for (const char* name : {"a.csv", "a.txt", "a.htm", "a.xml", "a.xls"}) {
            prompts.will_pick(path(name));
            const auto peak = peak_kb_of([&] { export_list(kh, list); });
            if (!peak)
                return std::vector<qint64>();
            found.push_back(*peak);
        }
        return found;
    };
    add_rows(2'000);
    const std::vector<qint64> short_peaks = peaks();
    ASSERT_FALSE(short_peaks.empty()) << "the peak memory cannot be reset here";
    // Brings the added rows from 2,000 to 20,000.
    add_rows(18'000);
    const std::vector<qint64> long_peaks = peaks();
    ASSERT_EQ(long_peaks.size(), short_peaks.size());
    // The allowance of 2,000 kB is well below what buffering would cost: 18,000 more rows at 0.3
    // kB each come to 5,400 kB.
    for (std::size_t index = 0; index < long_peaks.size(); ++index) {
        // Holding the rows to export and the text of the file took some 0.3 to 0.9 kB a row.
        EXPECT_LT(long_peaks[index], short_peaks[index] + 2'000)
            << index << ": " << short_peaks[index] << " kB for the short list, " << long_peaks[index] << " kB";
    }
}

}
}
