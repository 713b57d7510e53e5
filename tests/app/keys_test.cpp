/*
 * Drives list and invoice windows by keyboard alone where a key stands in for a button, and checks
 * which window or prompt follows.
 */
#include "support/forms/firm_at_work.h"

namespace vorn {
namespace {

using WorkedByKeys = FirmAtWork;

// Tab stays among the cells of a list, so the buttons that a list is opened for have keys of their own.
TEST_F(WorkedByKeys, TheListsOpenANewEntryAndSaveByTheirKeys) {
    FormDriver staging = open({"FAKTURY", "Odběratelé", "Ruční zadání"});
    staging.press("Ctrl+N");
    FormDriver entry = windows.active();
    EXPECT_EQ(entry.form().windowTitle(), "Zadání odběratelské faktury");
    entry.press("Esc");
    EXPECT_FALSE(entry.is_open());
    // The entry was left by Esc, so nothing was added and saving must report an empty list.
    staging.press("Ctrl+Return");
    EXPECT_EQ(prompts.last_text(), "Soubor pořízených faktur je prázdný.");

    FormDriver partners = open({"NASTAVENÍ", "Adresář"});
    // The handler runs only if the dialog opens; the flag turns a dialog that never came into a
    // failure.
    bool asked_for_number = false;
    windows.on_dialog("fmnew", [&](FormDriver& dialog) {
        asked_for_number = true;
        dialog.press("Esc");
    });
    partners.press("Ctrl+N");
    EXPECT_TRUE(asked_for_number);
}

TEST_F(WorkedByKeys, EscLeavesTheIssuingWindowAndAsksOnlyWhenSomethingWasTyped) {
    const QStringList issuing{"FAKTURY", "Odběratelé", "Vydávání faktur", "Faktura za zboží"};
    FormDriver untouched = open(issuing);
    untouched.press("Esc");
    EXPECT_FALSE(untouched.is_open());
    // Must come before the second window is used, since that one does bring up this prompt.
    EXPECT_FALSE(prompts.has_shown("Konec bez uložení změn ?"));

    FormDriver typed = open(issuing);
    typed.click("zbozi").keys("Služba\n1\n\n500\n");
    // No keeps the window open with its entry, which lets the same window be tried again with Yes.
    prompts.will_answer(Answer::No, "Konec bez uložení změn ?");
    typed.press("Esc");
    EXPECT_TRUE(typed.is_open());
    prompts.will_answer(Answer::Yes, "Konec bez uložení změn ?");
    typed.press("Esc");
    EXPECT_FALSE(typed.is_open());
}

}
}
