/*
 * Exercises the till import window from its settings page to an import that finds no data. The
 * folder and account are saved first, then a new window is opened to show that they come from the
 * table and not from the first form.
 */
#include "dictionary/nastimp.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

struct TillImportWindow : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(TillImportWindow, TheSettingsPageKeepsTheFolderAndTheAccounts) {
    kh.paths().make_folder("BRIXEL");
    FormDriver form = windows.open("FMIMPPO_MA");
    EXPECT_EQ(form.text("obdobi"), "2014/01");
    form.click("Nastavení");
    prompts.will_pick(path("BRIXEL"));
    form.double_click("cesta");
    EXPECT_EQ(form.text("cesta").trimmed(), "BRIXEL\\");
    form.fill("pw_zaokr", "64810");
    form.click("ulozit");
    EXPECT_EQ(prompts.last_text(), "Nastavení bylo uloženo.");

    form.click("Import");
    form.click("nahled");
    // The folder exists but is empty, so the preview reports missing data and leaves the window
    // open.
    EXPECT_EQ(prompts.last_text(), "Na nastavené cestě nejsou data z BRIXELU.");
    form.click("konec");
    EXPECT_EQ(prompts.last_text(), "Import nebyl proveden.");
    EXPECT_FALSE(form.is_open());

    FormDriver again = windows.open("FMIMPPO_MA");
    again.click("Nastavení");
    EXPECT_EQ(again.text("cesta").trimmed(), "BRIXEL\\");
    EXPECT_EQ(again.text("pw_zaokr").trimmed(), "64810");
    // Saving and opening again must still leave a single settings row of type 5.
    int rows = 0;
    kh.table(NASTIMP::table).scan([&](const Row& row) { rows += row[NASTIMP::TYPIMP] == 5; });
    EXPECT_EQ(rows, 1);
}

}
}
