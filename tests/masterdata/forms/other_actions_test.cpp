/*
 * Tests two windows over one table of external actions: one sets up a name and a program, the
 * other launches it after a question. A fake program records whether it ran, which tells a real
 * start from a refused one.
 */
#include "dictionary/ost_akce.h"
#include "support/fake_program.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using namespace OST_AKCE;

struct OtherActions : WindowTest {
    Table& actions = kh.table(OST_AKCE::table);
};

TEST_F(OtherActions, AnActionIsNamedAndGivenItsProgramThenRunOnce) {
    const FakeProgram program("uzaverka.app");
    FormDriver setup = windows.open("FMO_AKCE");
    setup.click("nova");
    prompts.will_pick(program.path());
    setup.fill("nazev", "Uzávěrka skladu a inventura zásob 2014").double_click("program").click("ulozit");
    ASSERT_EQ(actions.record_count(), 1);
    // The name is cut to its first 30 characters, and the launcher's question then shows that
    // stored form.
    EXPECT_EQ(actions.read(1)[NAZEV], "Uzávěrka skladu a inventura zá");
    EXPECT_EQ(actions.read(1)[PRG], program.path());

    FormDriver launcher = windows.open("FMS_AKCE");
    prompts.will_answer(Answer::No, "Spustit akci Uzávěrka skladu a inventura zá ?");
    launcher.click("spustit");
    // Checked between the two clicks, so that the run seen later can only come from the answer
    // Yes.
    EXPECT_FALSE(program.has_run());
    prompts.will_answer(Answer::Yes, "Spustit akci");
    launcher.click("spustit");
    EXPECT_TRUE(program.has_run());
    EXPECT_TRUE(program.arguments().isEmpty());
    EXPECT_FALSE(launcher.is_open());
}

TEST_F(OtherActions, AMissingProgramOrACancelledChoiceRunsNothing) {
    actions.append(actions.blank().set(NAZEV, "Stará").set(PRG, "NENI/TADY.EXE"));
    FormDriver launcher = windows.open("FMS_AKCE");
    launcher.click("spustit");
    // A program that does not exist is not even offered: there is no question, and the launcher
    // stays open for another choice.
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_TRUE(launcher.is_open());

    FormDriver setup = windows.open("FMO_AKCE");
    GridDriver(setup).double_click(0, "NAZEV");
    EXPECT_EQ(setup.text("program"), "NENI/TADY.EXE");
    // Cancelling the file choice empties the field, so the save that follows clears the stored
    // path.
    prompts.will_pick(std::nullopt);
    setup.double_click("program").click("ulozit");
    EXPECT_EQ(actions.read(1)[PRG], "");

    prompts.will_answer(Answer::Yes, "Vymazat akci Stará ze seznamu?");
    setup.click("smazat");
    EXPECT_EQ(GridDriver(setup).row_count(), 0);
}

}
}
