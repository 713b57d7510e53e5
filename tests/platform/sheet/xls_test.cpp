/*
 * Writes small tables as .xls files and reads them back as text lines, covering the two export
 * styles and the spill of long lists onto further sheets.
 */
#include "platform/sheet/workbook.h"
#include "platform/sheet/xls_export.h"
#include "platform/xbase/memory_rows.h"
#include "support/printers.h"
#include "support/python.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(Xls, BothStylesHoldRealNumbersAndDates) {
    MemoryRows rows(Schema::make({fields::text("TEXT", 20), fields::memo("POZN"), fields::decimal("KURS", 12, 4),
                                  fields::date("DEN"), fields::logical("ANO"), fields::date_time("CAS")}));
    const Date day(2014, 1, 1);
    // Column 1, the memo, gets no value, and the plain export below has no column for it. The
    // leading "=" checks that the text comes back as text, not as a formula.
    rows.append(rows.blank()
                    .set_value(0, "=Žluť")
                    .set_value(2, -1234.5678_d)
                    .set_value(3, day)
                    .set_value(4, true)
                    .set_value(5, DateTime(day, 6)));
    rows.append(rows.blank());
    const TempFolder folder;

    write_xls(folder.path("a.xls"), rows, XlsStyle::Plain);
    // The blank row gives 0 for the number and False for the logical, while text and dates stay
    // empty.
    EXPECT_EQ(read_xls(folder.path("a.xls")),
              (QStringList{"# List1", "'text'|'kurs'|'den'|'ano'|'cas'",
                           "'=Žluť'|-1234.5678|2014-01-01|True|2014-01-01 06:00:00", "|0||False|"}));

    write_xls(folder.path("a.xls"), rows, XlsStyle::Formatted);
    const QStringList formatted = read_xls(folder.path("a.xls"), true);
    EXPECT_EQ(formatted.value(1).section(u'|', 0, 0), "'TEXT' General 8b");
    // The format shows three decimals, yet the cell keeps all four of -1234.5678. In this style
    // the logical becomes the text PRAVDA.
    EXPECT_EQ(formatted.value(2),
              "'=Žluť' General 8|-1234.5678 #,##0.000 8|2014-01-01 m/d/yy 8|'PRAVDA' General 8|2014-01-01 m/d/yy 8");
}

TEST(Xls, LongListGoesOnToFurtherSheets) {
    constexpr int count = 2 * Workbook::rows_a_sheet;
    const QString text(Workbook::longest_text, u'x'); // Makes the file outgrow the container's header.
    Workbook workbook({{"N"}, {"T"}});
    for (int number = 1; number <= count; ++number)
        workbook.add_row({{number}, {text}});
    const TempFolder folder;
    workbook.save(folder.path("a.xls"));

    const QStringList lines = read_xls(folder.path("a.xls"));
    // Each of the three sheets adds a name line and a heading line. The heading takes one of the
    // 16384 rows, so two sheets hold 2 * 16383 = 32766 records and the last two land on List3.
    ASSERT_EQ(lines.size(), count + 3 * 2);
    EXPECT_EQ(lines.last(4), (QStringList{"# List3", "'N'|'T'", "32767|'" + text + "'", "32768|'" + text + "'"}));
}

}
}
