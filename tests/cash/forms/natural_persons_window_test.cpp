/*
 * Checks that the date just typed pulls the other one along when the period would otherwise end
 * before it starts, and that an export with no matching payments ends with a message.
 */
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

struct NaturalPersonsWindow : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(NaturalPersonsWindow, TheDatesFollowEachOtherAndAnEmptyExportSavesNothing) {
    FormDriver form = windows.open("T0FYZIC");
    EXPECT_EQ(form.text("datum_od"), "01.01.2014");
    form.type("datum_od", "20.01.2014").keys("\n");
    EXPECT_EQ(form.text("datum_do"), "20.01.2014");
    form.type("datum_do", "10.01.2014").keys("\n");
    EXPECT_EQ(form.text("datum_od"), "10.01.2014");

    prompts.will_pick(path("fyzicke"));
    form.click("export");
    EXPECT_EQ(prompts.last_text(), "Žádné platby nevyhovují zadané podmínce.");
}

}
}
