/*
 * Tests the window that edits cash desks: adding, deleting and restoring a desk, recalculating its
 * balance and dropping its foreign currency. The tests act through the form and grid, then read
 * the POKL row by its code, so they check what was stored as well as what is shown.
 */
#include "dictionary/pokl.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct DeskSettingsWindow : PostingTest {
    // The handler is registered before the click, since the dialog opens and must be answered
    // inside it.
    void add_desk(FormDriver& form, const char* code) {
        windows.on_dialog("fmnew", [code](FormDriver& dialog) { dialog.keys(code).keys("\n\n"); });
        form.click("cmb_novy");
    }
    Row desk(const QString& code) { return *kh.table(POKL::table).find(POKL::DRUPO, code); }

    WindowDriver windows{*this};
};

TEST_F(DeskSettingsWindow, ANewDeskStartsWithOneSeriesAndADeletedOneComesBack) {
    change_firm(kh.dod().set(DOD::DOBDP, 201402));
    FormDriver form = windows.open("FMNPOKL");
    add_desk(form, "p2");
    EXPECT_TRUE(form.has_focus("NAZPO"));
    form.keys("Prodejna");
    EXPECT_FALSE(form.is_enabled("CISPOV"));
    form.click("ulozit");
    EXPECT_EQ(desk("P2")[POKL::CISPOP], 1);
    EXPECT_TRUE(desk("P2")[POKL::CISPO]);
    EXPECT_EQ(desk("P2")[POKL::MENAPO], "Kč");
    EXPECT_EQ(desk("P2")[POKL::OBDJP], 201402);

    // Moves the period back to 201401, so the 201402 found after the restore proves that the
    // period was set anew while the name was kept.
    change(POKL::table, POKL::DRUPO, "P2", [](Row& row) { row.set(POKL::OBDJP, 201401); });
    prompts.will_answer(Answer::Yes, "Vymazat z tabulky pokladnu P2 ?");
    // Rows count from 0 and P2 stands between P1 and PE, so it is row 1; without P2 that row is
    // PE, as the last test relies on.
    GridDriver(form).click(1, "DRUPO");
    form.press("Del");
    add_desk(form, "P2");
    EXPECT_EQ(prompts.last_text(), "Byla obnovena zrušená položka.");
    EXPECT_EQ(desk("P2")[POKL::NAZPO], "Prodejna");
    EXPECT_EQ(desk("P2")[POKL::OBDJP], 201402);
}

TEST_F(DeskSettingsWindow, TheRecalculatedBalanceStaysAfterACancel) {
    cash(20);
    FormDriver form = windows.open("FMNPOKL");
    form.press("Return");
    form.type("ZUSTPO", "100");
    prompts.will_answer(Answer::No, "Nastavit jako počáteční stav zůstatek z minulého roku ?");
    form.click("pocatecni_stav");
    // The typed opening 100 plus the cash document of 20 gives 120.
    EXPECT_EQ(form.text("ZUSTPO"), "120,00");
    prompts.will_answer(Answer::Yes, "Zrušit provedené změny ?");
    form.click("zrusit");
    // The recalculation has already been stored, so cancelling the edit does not bring the old
    // balance back.
    EXPECT_EQ(desk("P1")[POKL::ZUSTPO], 120);
    EXPECT_EQ(form.text("ZUSTPO"), "120,00");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(DeskSettingsWindow, UntickingTheForeignCurrencyReturnsToCrowns) {
    FormDriver form = windows.open("FMNPOKL");
    GridDriver(form).double_click(1, "DRUPO");
    EXPECT_TRUE(form.is_enabled("ZUSTMPO"));
    form.tick("CIZMPO", false);
    EXPECT_FALSE(form.is_enabled("ZUSTMPO"));
    form.click("ulozit");
    EXPECT_EQ(desk("PE")[POKL::MENAPO], "Kč");
}

}
}
