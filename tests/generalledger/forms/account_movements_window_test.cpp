/*
 * Drives the window of account movements from its selection dialog to its prints. The helper open
 * registers the handler for FMPOHYBY1 before it opens FMPOHYBY, because the dialog comes up while
 * the window opens. The tests pass in their own choice, then check the grid, the captured prints
 * or the last message.
 */
#include "generalledger/ledger_fixture.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using testing::HasSubstr;

struct MovementsWindow : LedgerFixture {
    MovementsWindow() {
        prints = capture_prints(station);
        station.firm.cfzak = true;
        open_with(21100, 1000, 0);
        post(201401, 21100, 100, 0, {{HLAKNIF::ZAK, "AS1"}});
        post(201402, 21100, 0, 30);
        post(201402, 60200, 0, 20);
    }
    FormDriver open(const std::function<void(FormDriver&)>& choose) {
        windows.on_dialog("FMPOHYBY1", [choose](FormDriver& dialog) {
            choose(dialog);
            dialog.click("vyber_ok");
        });
        return windows.open("FMPOHYBY");
    }
    WindowDriver windows{*this};
};

TEST_F(MovementsWindow, TheLettersChooseTheAccountKindButNotInTheJobBox) {
    FormDriver form = open([](FormDriver& dialog) {
        dialog.type("suct", "602").keys("A");
        EXPECT_TRUE(dialog.has_focus("aucet"));
        dialog.keys("S");
        EXPECT_TRUE(dialog.has_focus("suct"));
        dialog.type("suct", "211");
        // Here A and S must stay letters of the mask instead of moving the focus as they did
        // above.
        dialog.type("czak", "AS*");
        EXPECT_EQ(dialog.text("czak"), "AS*");
        EXPECT_TRUE(dialog.has_focus("czak"));
    });
    // The opening and the posting of 201402 have no job, so the mask AS* leaves the one row of
    // AS1.
    EXPECT_EQ(GridDriver(form).row_count(), 1);

    prompts.will_choose(0);
    form.click("opis");
    EXPECT_EQ(prints->last().layout, "r_pohybyo");
    EXPECT_THAT(printed(), HasSubstr("Počáteční stav před 2014/00 0,00 0,00"));
}

TEST_F(MovementsWindow, PrintsTheListAsShownWithWhatStoodBefore) {
    FormDriver form = open([](FormDriver& dialog) { dialog.type("suct", "211").type("obdobi1", "201402"); });
    EXPECT_EQ(GridDriver(form).texts("Má dáti"), QStringList{"0,00"});
    prompts.will_choose(0);
    form.click("opis");
    // 1000 from the opening and 100 from January stand before 2014/02; the listed credit of 30 is
    // added in the closing line.
    EXPECT_THAT(printed(), HasSubstr("Počáteční stav před 2014/02 1 100,00 0,00"));
    EXPECT_THAT(printed(), HasSubstr("Konečný stav 1 100,00 30,00"));

    // After a click on the header the same choice 0 prints r_pohyby, not the r_pohybyo of the test
    // above.
    GridDriver(form).click_header("Má dáti");
    prompts.will_choose(0);
    form.click("opis");
    EXPECT_EQ(prints->last().layout, "r_pohyby");

    prompts.will_choose(2);
    form.click("opis");
    EXPECT_EQ(prints->last().layout, "r_poh_vs");
    form.click("obd");
    EXPECT_EQ(prints->last().layout, "r0pohow");
}

TEST_F(MovementsWindow, AnEmptyListIsNotPrinted) {
    FormDriver form = open([](FormDriver& dialog) { dialog.type("suct", "999"); });
    form.click("xls");
    EXPECT_EQ(prompts.last_text(), "Nejprve vyberte pohyby na účtu.");
}

}
}
