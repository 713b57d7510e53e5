/*
 * Edits the names and switches of the user's statements, which reach the DODN row without a
 * separate save, and refills statements by their buttons. Both answers must be queued before the
 * button is clicked, because it asks two questions in turn.
 */
#include "dictionary/dodn.h"
#include "dictionary/vykazy.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using UserStatementsWindow = WindowTest;

TEST_F(UserStatementsWindow, TheNamesAndSwitchesAreKeptAndAButtonRefillsItsStatement) {
    FormDriver form = windows.open("FMNVYK");
    form.tick("Rozvaha B").fill("DNAPRB", "Rozvaha pro banku").fill("DPASB", "2");
    EXPECT_TRUE(kh.dodn()[DODN::DPOVRB]);
    EXPECT_EQ(kh.dodn()[DODN::DNAPRB], "Rozvaha pro banku");
    EXPECT_EQ(kh.dodn()[DODN::DPASB], 2);

    prompts.will_answer(Answer::Yes, "Provést základní nastavení rozvahy ?")
        .will_answer(Answer::Yes, "Nastavit TISKOPIS výkazu ?");
    form.click("RB_Z");
    EXPECT_EQ(prompts.last_text(), "Výkaz byl nastaven na výchozí hodnoty");
    EXPECT_FALSE(kh.table(ROZV2::table).rows().empty());
    // The two balance sheets have tables of their own, and refilling the one behind RB_Z must
    // leave ROZV1 untouched.
    EXPECT_TRUE(kh.table(ROZV1::table).rows().empty());

    prompts.will_answer(Answer::Yes, "CASH FLOW").will_answer(Answer::Yes, "TISKOPIS");
    form.click("CA");
    EXPECT_EQ(kh.table(CFLOW1::table).record_count(), 36);
    form.press("Escape");
    EXPECT_FALSE(form.is_open());
}

}
}
