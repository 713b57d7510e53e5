/*
 * Opens the search, statistics and overview windows of the ledger, clicks their buttons and checks
 * the layout name and some text of the captured print. The tests share three journal rows of
 * January 2014: two carry the same ID_OPERACE and balance at 1500, the third has 700 under
 * another. Expected sums and counts follow from these rows, so a further posting in the fixture
 * changes them.
 */
#include "generalledger/ledger_fixture.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using testing::HasSubstr;

struct LedgerSearches : LedgerFixture {
    LedgerSearches() {
        prints = capture_prints(station);
        post(201401, 21100, 1500, 0, {{HLAKNIF::ID_OPERACE, "X0000000001"}});
        post(201401, 60200, 0, 1500, {{HLAKNIF::ID_OPERACE, "X0000000001"}});
        post(201401, 21100, 700, 0, {{HLAKNIF::ID_OPERACE, "X0000000002"}});
    }
    WindowDriver windows{*this};
};

TEST_F(LedgerSearches, TheAmountSearchPrintsTheGroupsOfTheChosenSide) {
    FormDriver form = windows.open("FMHLEDEJ_KC");
    form.fill("castka", "1500").fill("tolerance", "0").choose("strana", "Dal").click("tisk");
    EXPECT_EQ(prints->last().layout, "r1pohw");
    EXPECT_THAT(printed(), HasSubstr("DAL: 1500.00 +/- 0.00"));
    // The credit of 1500 on 60200 is what matches, but its whole group prints, so the debit of
    // 21100 is in the total too.
    EXPECT_THAT(printed(), HasSubstr("Celkem 1 500,00 1 500,00"));
    EXPECT_THAT(printed(), Not(HasSubstr("700,00")));
}

TEST_F(LedgerSearches, TheStatisticsCountTheJournalOfTheRange) {
    FormDriver form = windows.open("FMSTAT");
    form.fill("obdobi1", "201401").fill("obdobi2", "201401").click("tisk");
    EXPECT_EQ(prints->last().layout, "r0stat");
    // The 3 is the number of journal rows that the fixture posted.
    EXPECT_THAT(printed(), HasSubstr("Celkem 0 3"));
}

TEST_F(LedgerSearches, TheReportCardPrintsItsGradedRowsAndChecksTheCurrentOne) {
    FormDriver form = windows.open("FMVYSVED");
    form.click("opis");
    EXPECT_EQ(prints->last().layout, "r0vysved");
    EXPECT_THAT(printed(), HasSubstr("Průměrná známka"));
    form.click("detaily");
    // Either outcome is accepted, a print or the message that nothing was found; joining both
    // texts lets one matcher cover them. The layout left by the earlier click, r0vysved, satisfies
    // neither alternative.
    EXPECT_THAT(prints->last().layout.toStdString() + prompts.last_text().toStdString(),
                testing::AnyOf(HasSubstr("r0kontrp"), HasSubstr("Nebyly nalezeny")));
}

TEST_F(LedgerSearches, TheOverviewsPrintTheirShapes) {
    FormDriver overview = windows.open("T0HOSP");
    EXPECT_FALSE(overview.is_enabled("pocmist"));
    overview.choose("rozbor", "Jednotlivé pohyby");
    EXPECT_FALSE(overview.is_enabled("prumer"));
    overview.click("tisk");
    EXPECT_EQ(prints->last().layout, "r1hospvf");
    EXPECT_THAT(printed(), HasSubstr("60200 1 500,00"));

    windows.open("FMKONTROLA").fill("castka1", "1000").click("tisk");
    EXPECT_EQ(prints->last().layout, "rkontrola1");
    windows.open("FMHIST_ZAK").click("tisk");
    EXPECT_EQ(prints->last().layout, "r_histz1");
    EXPECT_THAT(printed(), HasSubstr("Účet 60200 celkem 0,00 1 500,00"));
}

}
}
