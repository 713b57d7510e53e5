#include "dictionary/pokladna.h"
#include "platform/sheet/workbook.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

struct SheetImportWindow : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(SheetImportWindow, AWorkbookIsReadForTheChosenDeskAndSaved) {
    Workbook book;
    book.add_row({{1}, {kh.datum()}, {"Tržba"}, {250}, {}, {"hotově"}});
    book.add_row({{2}, {kh.datum()}, {"Nákup"}, {}, {40}});
    book.save(path("kniha.xls"));

    FormDriver form = windows.open("FMIMPPO_XLS");
    form.click("nacist");
    EXPECT_EQ(prompts.last_text(), "Vyberte pokladnu!");
    form.choose("oznpo", "P1");
    prompts.will_pick(path("kniha.xls"));
    form.click("nacist");
    GridDriver preview(form, "ipokl1");
    ASSERT_EQ(preview.row_count(), 2);
    EXPECT_EQ(preview.text(0, "NAZ2PO"), "hotově");
    EXPECT_EQ(preview.text(1, "CASPOK").trimmed(), "10 210,00");
    form.click("ulozit");
    EXPECT_EQ(prompts.last_text(), "Počet nahraných řádků do pokladny: 2.");
    EXPECT_FALSE(form.is_open());
    EXPECT_EQ(kh.table(POKLADNA::table).record_count(), 2);
}

}
}
