/*
 * Follows the user's own reports through their window: creating one, filling its rows in a grid
 * dialog, copying it and choosing among several. Tests queue the name for the prompt, click, and
 * then read the stored list and rows back through user_reports and user_report_rows. The rows lie
 * in a file of their own for the report, which is not there until they have been saved.
 */
#include "dictionary/nast_vyk.h"
#include "statements/user_reports.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using UserReportsWindow = WindowTest;

TEST_F(UserReportsWindow, WithoutAnyReportThePlaceholderIsChosenAndCannotBeSet) {
    FormDriver form = windows.open("FMVYK_QVT1");
    EXPECT_EQ(form.text("id_vykaz"), "Není nastavený žádný výkaz");
    form.click("nastavit");
    EXPECT_EQ(prompts.last_text(), "Nebyl nalezen výkaz podle ID.");
    EXPECT_FALSE(form.is_enabled("export"));
    form.click("kopie");
    EXPECT_EQ(prompts.last_text(), "Nebyl nalezen výkaz podle ID.");
}

TEST_F(UserReportsWindow, ANewReportIsChosenAndItsRowsAreSavedOnlyByTheSaveButton) {
    FormDriver form = windows.open("FMVYK_QVT1");
    prompts.will_type("Rozbor nákladů");
    form.click("novy");
    EXPECT_EQ(form.text("id_vykaz"), "Rozbor nákladů");
    EXPECT_TRUE(form.has_focus("id_vykaz"));
    const QString id = user_reports(kh).at(0).id;

    windows.on_dialog("fmvyk_qvt2", [](FormDriver& dialog) {
        GridDriver grid(dialog);
        EXPECT_EQ(grid.row_count(), blank_report_rows);
        EXPECT_EQ(grid.headers(), QStringList({"Řádek", "Popis řádku", "Druh", "Seznam účtů", "Na ř.1", "Mínus1"}));
        grid.click(0, "Řádek");
        // Tab walks the columns in the order of the headers, so 10, the text, 1, 501 and 90 fill
        // the first five and Space ticks Mínus1.
        dialog.keys("10").press("Tab").keys("Spotřeba materiálu").press("Tab").keys("1").press("Tab").keys("501");
        dialog.press("Tab").keys("90").press("Tab").press("Space");
        // Escape drops what was typed. The same keys are entered again below and kept with ulozit,
        // so the button alone makes the difference.
        dialog.press("Escape");
    });
    form.click("nastavit");
    // A report without a file still yields blank rows, so an empty text here does not prove that
    // nothing was written; the check of the file does.
    EXPECT_TRUE(user_report_rows(kh, id)->read(1)[CURR_VYK::POPIS].isEmpty());
    const QString file = kh.paths().resolve(kh.folders().cesta_data, "VYK" + id + ".DBF");
    EXPECT_FALSE(kh.paths().file_exists(file));

    windows.on_dialog("fmvyk_qvt2", [](FormDriver& dialog) {
        GridDriver grid(dialog);
        grid.click(0, "Řádek");
        dialog.keys("10").press("Tab").keys("Spotřeba materiálu").press("Tab").keys("1").press("Tab").keys("501");
        dialog.press("Tab").keys("90").press("Tab").press("Space");
        dialog.click("ulozit");
    });
    form.click("nastavit");
    const Row first = user_report_rows(kh, id)->read(1);
    EXPECT_EQ(first[CURR_VYK::RADEK], 10);
    EXPECT_EQ(first[CURR_VYK::POPIS], "Spotřeba materiálu");
    EXPECT_EQ(first[CURR_VYK::DRUH], 1);
    EXPECT_EQ(first[CURR_VYK::UCTY], "501");
    EXPECT_EQ(first[CURR_VYK::RAD1], 90);
    EXPECT_TRUE(first[CURR_VYK::MIN1]);
    EXPECT_EQ(user_report_rows(kh, id)->record_count(), blank_report_rows);
}

TEST_F(UserReportsWindow, AnEmptyNameAddsNothingAndALaterReportJoinsTheEndOfTheList) {
    add_user_report(kh, "Zásoby");
    FormDriver form = windows.open("FMVYK_QVT1");
    prompts.will_type("");
    form.click("novy");
    // The one record is Zásoby, added before the window was opened, so the empty name has added
    // nothing.
    EXPECT_EQ(kh.table(NAST_VYK::table).record_count(), 1);
    prompts.will_type("Analýza");
    form.click("novy");
    EXPECT_EQ(form.text("id_vykaz"), "Analýza");
    form.close();
    FormDriver again = windows.open("FMVYK_QVT1");
    EXPECT_EQ(again.text("id_vykaz"), "Analýza");
}

TEST_F(UserReportsWindow, ACopyTakesTheRowsOfTheChosenReportUnderItsNewName) {
    const UserReport costs = add_user_report(kh, "Náklady");
    // Row 3 is changed in memory first and reaches the report through save_user_report_rows, which
    // has to come before the copy is made.
    MemoryRows rows = *user_report_rows(kh, costs.id);
    Row third = rows.read(3);
    rows.update(third.set(CURR_VYK::POPIS, "Mzdy").set(CURR_VYK::RAD3, 40));
    save_user_report_rows(kh, costs.id, rows);
    add_user_report(kh, "Bez řádků");

    FormDriver form = windows.open("FMVYK_QVT1");
    form.choose("id_vykaz", "Náklady");
    prompts.will_type("Náklady 2015");
    form.click("kopie");
    EXPECT_EQ(form.text("id_vykaz"), "Náklady 2015");
    // Náklady stands at 0 and Bez řádků at 1, so the copy is appended at 2 and not placed next to
    // its source.
    const UserReport copy = user_reports(kh).at(2);
    ASSERT_EQ(copy.name, "Náklady 2015");
    const Row copied = user_report_rows(kh, copy.id)->read(3);
    EXPECT_EQ(copied[CURR_VYK::POPIS], "Mzdy");
    EXPECT_EQ(copied[CURR_VYK::RAD3], 40);

    form.choose("id_vykaz", "Bez řádků");
    prompts.will_type("");
    form.click("kopie");
    EXPECT_EQ(user_reports(kh).size(), 3U);
}

}
}
