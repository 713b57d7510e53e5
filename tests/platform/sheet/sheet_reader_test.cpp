#include "platform/base/error.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/workbook.h"
#include "support/temp_folder.h"
#include "support/xlsx_file.h"

#include <gtest/gtest.h>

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
        for (const Value& value : row)
            cells.push_back({value, value.is_date_time() ? CellStyle{.number_format = "d.m.yyyy h:mm"} : CellStyle{}});
        xls.add_row(cells);
    }
    xls.save(folder.path("kniha.xls"));
    write_xlsx(folder.path("kniha.xlsx"), book);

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
        EXPECT_EQ(read_first_sheet(folder.path(name), 2, 2)->size(), 2u) << name;
    }
    // The logical of the sixth column is there when asked for.
    EXPECT_EQ(described(*read_first_sheet(folder.path("kniha.xlsx"), 2, 6)).at(1).section(' ', -1), "L:1");
}

TEST(SheetReader, AFileThatIsNoWorkbookIsNamed) {
    const TempFolder folder;
    Workbook xls;
    xls.add_row({{1}});
    xls.save(folder.path("cut.xls"));
    QFile cut(folder.path("cut.xls"));
    ASSERT_TRUE(cut.resize(600));
    folder.write("text.xlsx", "Datum;Částka\n");
    folder.write("zip.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(40, 'x'));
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
