/*
 * Sets the centre and job flags of three synthetic accounts and checks what follows for lines on
 * their accounts: whether they take centres or jobs, and which centre they keep.
 */
#include "dictionary/dod.h"
#include "dictionary/syucty.h"
#include "frame/chart_of_accounts.h"
#include "support/test_installation.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

struct ChartOfAccountsTest : testing::Test, TestInstallation {};

TEST_F(ChartOfAccountsTest, TheSyntheticAccountSaysWhetherLinesGoByCentreOrJobAndOthersTakeTheOverheadCentre) {
    constexpr int overhead = 7;
    change_firm(kh.dod().set(DOD::DSTR, true).set(DOD::DREZ, overhead));
    Table& synthetic = kh.table(SYUCTY::table);
    // Each of the three accounts must exist in the chart, as value() is taken without a check.
    // 99900 must be absent, which the assertion below makes sure of.
    synthetic.update(synthetic_account_of(kh, 50100).value().set(SYUCTY::SSTRED, true).set(SYUCTY::SZAKAZ, false));
    synthetic.update(synthetic_account_of(kh, 50200).value().set(SYUCTY::SSTRED, false).set(SYUCTY::SZAKAZ, true));
    synthetic.update(synthetic_account_of(kh, 21100).value().set(SYUCTY::SSTRED, false).set(SYUCTY::SZAKAZ, false));
    ASSERT_FALSE(synthetic_account_of(kh, 99900));

    struct Case {
        int account;
        bool centres, jobs;
        int centre;
    };
    const Case cases[] = {
        {50100, true, false, 12},
        {50200, false, true, overhead},
        {21100, false, false, overhead},
        {99900, false, false, overhead}, // the chart lacks its synthetic account
    };
    // Centre 12 is offered to each account. Only 50100, which goes by centre, keeps it; the
    // others, the one missing from the chart included, get the overhead centre 7.
    for (const Case& c : cases) {
        EXPECT_EQ(takes_centres(kh, c.account), c.centres) << c.account;
        EXPECT_EQ(takes_jobs(kh, c.account), c.jobs) << c.account;
        EXPECT_EQ(kept_centre(kh, c.account, 12), c.centre) << c.account;
    }
}

}
}
