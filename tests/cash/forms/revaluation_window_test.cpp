/*
 * Revalues the foreign currency desk PE through the window's grid and checks the grid, the stored
 * balance and the journal.
 */
#include "dictionary/pokl.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct RevaluationWindow : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(RevaluationWindow, RevaluesATickedDeskAtTheTypedRate) {
    FormDriver form = windows.open("FMKURSP");
    GridDriver units(form, "units");
    EXPECT_THAT(units.texts("DRUPO"), ElementsAre("PE"));
    units.click(0, "PREPOC").click(0, "NKURS");
    form.keys("25,5\n");
    // 1 000 units at 25,5 are worth 25 500 against 25 000 in the books, a gain of 500. Once that
    // is posted, the gain falls to 0.
    EXPECT_EQ(units.text(0, "ZISK"), "500,00");
    form.click("prepocet");

    EXPECT_EQ(units.text(0, "ZUSTPO"), "25 500,00");
    EXPECT_EQ(units.text(0, "ZISK"), "0,00");
    EXPECT_EQ(kh.table(POKL::table).find(POKL::DRUPO, "PE").value()[POKL::ZUSTPO], 25'500);
    EXPECT_EQ(journal().size(), 2);
    EXPECT_TRUE(books_are_true(kh));
}

}
}
