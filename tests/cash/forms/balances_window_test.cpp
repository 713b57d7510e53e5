#include "dictionary/pokl.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct BalancesWindow : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(BalancesWindow, ListsTheDesksAndCountsTheCashOfOne) {
    FormDriver form = windows.open("FMZUSTPOKL");
    GridDriver desks(form, "units");
    EXPECT_THAT(desks.texts("ZUSTMPO"), ElementsAre("10 000,00", "1 000,00"));
    EXPECT_EQ(desks.headers().size(), 6);
    windows.on_dialog("fmvycetka", [](FormDriver& sheet) {
        EXPECT_EQ(sheet.text("Pokladna:"), "PE");
        sheet.keys("\n2\n");
        EXPECT_EQ(sheet.text("celkem"), "4 000,00");
        sheet.press("Esc");
    });
    desks.click(1, "DRUPO");
    form.click("vycetka");
}

TEST_F(BalancesWindow, DoesNotOpenWithoutDesks) {
    Table& desks = kh.table(POKL::table);
    for (const Row& desk : desks.rows())
        desks.set_deleted(desk.number(), true);
    EXPECT_FALSE(windows.open("FMZUSTPOKL").is_open());
    EXPECT_THAT(prompts.notices, ElementsAre("Není definována žádná pokladna"));
}

}
}
