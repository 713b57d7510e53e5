/*
 * Follows a user's own copy of a report layout from its making to its deletion and checks each
 * time which layout would be printed. The window makes and deletes the file, while reminder_layout
 * asks for the choice afresh, so the tests see the effect of the file on disk and not of the
 * window's state.
 */
#include "frame/report_layouts.h"
#include "platform/base/files.h"
#include "platform/report/layout_files.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

struct UserLayoutsTest : WindowTest {
    /// What the reminder of the second level prints with now.
    reports::Layout reminder_layout() {
        // The front of the choices is what prints, so the result turns from the built-in layout to
        // the copy and back as the file comes and goes.
        return layout_choices(kh, PrintJob("r0upomw").prefer("UPOMINKA2")).front().load(kh);
    }

    FormDriver form = windows.open("FMUZIV_REP");
    const QString copy = path("REP/UPOMINKA2.FRX");
};

TEST_F(UserLayoutsTest, ACopyIsMadeChangedPrintedInsteadAndDeleted) {
    const QString built_in_title = reminder_layout().title;
    form.choose("vyber", "Upomínka - 2.");
    EXPECT_EQ(form.text("umisteni"), "uživatelská sestava UPOMINKA2.FRT není uložena");
    EXPECT_FALSE(form.is_enabled("upravit"));
    form.click("kopie");
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(reports::memo_file_of(copy)));
    EXPECT_TRUE(form.is_enabled("odstranit"));
    EXPECT_FALSE(form.is_enabled("kopie"));
    EXPECT_TRUE(form.text("umisteni").endsWith("UPOMINKA2.FRX"));

    // As the designer would store a change.
    reports::Layout changed = reports::read_layout(copy);
    changed.title = "Naše upomínka";
    reports::write_user_layout(changed, copy);
    EXPECT_EQ(reminder_layout().title, "Naše upomínka");

    prompts.will_answer(Answer::Yes, "Opravdu vymazat soubor");
    form.click("odstranit");
    EXPECT_EQ(prompts.last_text(), "Sestava byla z disku vymazána.");
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(reminder_layout().title, built_in_title);
}

TEST_F(UserLayoutsTest, ACopyThatNoLongerLoadsGivesWayToTheBuiltInLayout) {
    const QString built_in_title = reminder_layout().title;
    form.choose("vyber", "Upomínka - 2.").click("kopie");
    // The copy still exists but can't be parsed, which is a different case from a missing file:
    // the fallback has to be told and logged.
    write_file(copy, "title = [");
    EXPECT_EQ(reminder_layout().title, built_in_title);
    EXPECT_TRUE(prompts.last_text().contains("Tiskne se základní sestava r0upomw."));
    EXPECT_TRUE(error_log().contains("Sestava " + copy)) << "with the reason";
}

}
}
