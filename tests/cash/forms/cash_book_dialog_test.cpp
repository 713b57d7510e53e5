#include "support/firm_prints.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

struct CashBookDialog : PostingTest {
    WindowDriver windows{*this};
    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
};

TEST_F(CashBookDialog, PrintsTheTickedSelectionAndConfirmsOnlyAWrittenExport) {
    cash(120);
    cash(-30);
    FormDriver form = windows.open("T0POKL");
    form.choose("pohyby", "Pouze výdaje").click("tisk");
    ASSERT_EQ(prints->jobs.size(), 1U);
    EXPECT_EQ(prints->last().layout, "r0poklw");
    EXPECT_EQ(prints->last().rows.size(), 1U);

    form.tick("castka").fill("castka_od", "500").fill("castka_do", "900");
    prompts.will_pick(path("kniha"));
    form.click("export");
    EXPECT_EQ(prompts.last_text(), "Žádný doklad neodpovídá Vaší podmínce.");
    EXPECT_FALSE(QFile::exists(path("kniha.XLS")));
}

}
}
