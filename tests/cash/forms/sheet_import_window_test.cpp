/*
 * Imports cash documents from a spreadsheet: the window wants a desk first, reads the chosen
 * workbook into a preview grid, and stores the rows when they are saved. One test follows that
 * path to the end; the other feeds it files that cannot be read and expects a message naming the
 * file, with the preview left empty.
 */
#include "dictionary/pokladna.h"
#include "platform/base/files.h"
#include "platform/sheet/workbook.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"
#include "support/xlsx_file.h"

namespace vorn {
namespace {

struct SheetImportWindow : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(SheetImportWindow, AWorkbookIsReadForTheChosenDeskAndSaved) {
    Workbook book;
    // The position of a cell decides its meaning: the receipt stands fourth and the expense fifth,
    // so empty cells are needed to keep later ones in place.
    book.add_row({{1}, {kh.datum()}, {"Tržba"}, {250}, {}, {"hotově"}});
    book.add_row({{2}, {kh.datum()}, {"Nákup"}, {}, {40}});
    book.save(path("kniha.xls"));

    FormDriver form = windows.open("FMIMPPO_XLS");
    // No desk is chosen yet, so the click ends in a message and no file has been queued for it.
    form.click("nacist");
    EXPECT_EQ(prompts.last_text(), "Vyberte pokladnu!");
    form.choose("oznpo", "P1");
    prompts.will_pick(path("kniha.xls"));
    form.click("nacist");
    GridDriver preview(form, "ipokl1");
    ASSERT_EQ(preview.row_count(), 2);
    EXPECT_EQ(preview.text(0, "NAZ2PO"), "hotově");
    // The balance runs on from row to row: 10 000 + 250 - 40 = 10 210.
    EXPECT_EQ(preview.text(1, "CASPOK").trimmed(), "10 210,00");
    form.click("ulozit");
    EXPECT_EQ(prompts.last_text(), "Počet nahraných řádků do pokladny: 2.");
    EXPECT_FALSE(form.is_open());
    EXPECT_EQ(kh.table(POKLADNA::table).record_count(), 2);
}

TEST_F(SheetImportWindow, AWorkbookThatCannotBeReadIsNamedAndTheWindowStays) {
    // 1e300 is a well-formed number but far too large for an amount, and the message must point to
    // its cell, D1.
    write_xlsx_sheet(path("velka.xlsx"), "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"D1\"><v>1e300</v></c></row>");
    write_file(path("cut.xls"), QByteArray::fromHex("D0CF11E0A1B11AE1").leftJustified(700, '\0'));
    FormDriver form = windows.open("FMIMPPO_XLS");
    form.choose("oznpo", "P1");
    for (const QString& name : {"velka.xlsx", "cut.xls"}) {
        prompts.will_pick(path(name));
        form.click("nacist");
        EXPECT_TRUE(prompts.last_text().startsWith("Soubor " + path(name) + ": ")) << prompts.last_text().toStdString();
    }
    EXPECT_TRUE(prompts.has_shown("list „Pokladna“, buňka D1: číslo je příliš velké nebo neplatné."));
    EXPECT_TRUE(form.is_open());
    EXPECT_EQ(GridDriver(form, "ipokl1").row_count(), 0);
}

}
}
