#include "dictionary/udod.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using ReminderTexts = WindowTest;

TEST_F(ReminderTexts, TheEditorKeepsTheOneRecord) {
    Table& texts = kh.table(UDOD::table);
    texts.remove_where({});
    FormDriver form = windows.open("FMNASTUPOM");
    EXPECT_EQ(texts.record_count(), 1);
    form.click("Odsouhlasení").type("INV_NADPIS", "Potvrzení zůstatku");
    prompts.will_answer(Answer::Yes, "uložit");
    form.press("Ctrl+Return");
    EXPECT_EQ(texts.read(1)[UDOD::INV_NADPIS], "Potvrzení zůstatku");
    EXPECT_FALSE(form.is_open());
    windows.open("FMNASTUPOM").close();
    EXPECT_EQ(texts.record_count(), 1);
}

}
}
