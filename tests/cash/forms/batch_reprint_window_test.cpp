#include "support/firm_prints.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

struct BatchReprintWindow : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(BatchReprintWindow, PrintsARangeOfTheMainDesk) {
    cash(10);
    cash(-5);
    const auto prints = capture_prints(station);
    FormDriver form = windows.open("FMOPISY_PD");
    EXPECT_EQ(form.text("pokladna"), "P1 - Hlavní pokladna");
    EXPECT_FALSE(form.is_enabled("od"));
    form.choose("vyber", "Interval").type("od", "1").type("do", "2").click("tisk");
    EXPECT_EQ(prints->jobs.size(), 2u);
}

}
}
