/*
 * Checks how journal and ledger-book rows are chosen and summed into balances, from the reader
 * through a selection and a grouping to a map of sums by account key. Each fixture test lays down
 * its own rows first, then reads them back through sum_accounts and compares debit less credit.
 * The comparison of periods is checked by itself, with no stored rows.
 */
#include "generalledger/account_sums.h"
#include "ledger_fixture.h"

namespace vorn {
namespace {

struct LedgerReaderTest : LedgerFixture {
    /// Debit less credit of each group.
    std::map<AccountKey, Decimal> balances(const LedgerSelection& selection, const AccountGrouping& grouping) {
        std::map<AccountKey, Decimal> result;
        for (const auto& [key, sums] : sum_accounts(LedgerReader(kh), selection, grouping, kh.firm().cfksu))
            result[key] = sums.closing().balance();
        return result;
    }

    static LedgerSelection year() { return {.periods = {201401, 201412}, .opening_period = 201400}; }
};

TEST(PeriodTest, APeriodKeptAsYymmIsComparedByItsMonth) {
    // A short period is widened before it is compared: 1305 counts as 201305 and so lies within
    // 201301 to 201312.
    EXPECT_TRUE(o_betw(1305, 201301, 201312));
    EXPECT_TRUE(o_betw(201305, 201301, 201312));
    EXPECT_FALSE(o_betw(201305, 201401, 201412));
    EXPECT_FALSE(o_betw(1312, 201301, 201311));
    EXPECT_FALSE(o_betw(201401, 1401, 1412)) << "only the period may be short";
}

TEST_F(LedgerReaderTest, GroupsByJobMarkAndPeriodAndLeavesOutWhatIsAskedFor) {
    post(201402, 50100, 100.00_d, 0.00_d, {{HLAKNIF::ZAK, "A1 "}, {HLAKNIF::SPARZN, "X"}});
    post(201402, 50100, 40.00_d, 0.00_d, {{HLAKNIF::ZAK, "B"}});
    post(201403, 50100, 0.00_d, 10.00_d, {{HLAKNIF::ZAK, "A1"}, {HLAKNIF::SPARZN, "X"}});
    post(201403, 50100, 5.00_d, 0.00_d, {{HLAKNIF::EXPORT, true}});
    add(KNIHA::table, {{KNIHA::OBDOBI, 201412}, {KNIHA::UCET, 50100}, {KNIHA::DAL, 1000.00_d}},
        {{KNIHA::DOKLAD, qint64(closing_document)}});
    add(KNIHA::table, {{KNIHA::OBDOBI, 1404}, {KNIHA::UCET, 50100}, {KNIHA::MD, 7.00_d}});

    using Balances = std::map<AccountKey, Decimal>;
    // The blank job holds the closing document's -1000 alone; the exported 5 and the 7 of the
    // short period would have made it -988. Job A1 is 100 - 10 = 90, because the trailing blank in
    // "A1 " does not open a second group.
    EXPECT_EQ(balances(year(), {.by_job = true}), (Balances{{{.ucet = 50100}, -1000.00_d},
                                                            {{.ucet = 50100, .zak = "A1"}, 90.00_d},
                                                            {{.ucet = 50100, .zak = "B"}, 40.00_d}}));

    LedgerSelection without_closing = year();
    without_closing.without_closing_document = true;
    without_closing.with_short_periods = true;
    EXPECT_EQ(balances(without_closing, {.by_mark = true}),
              (Balances{{{.ucet = 50100}, 47.00_d}, {{.ucet = 50100, .sparzn = "X"}, 90.00_d}}));
    // The 1404 row keeps its short period in the key, while February joins both jobs: 100 + 40 =
    // 140.
    EXPECT_EQ(balances(without_closing, {.analytic = false, .by_period = true}),
              (Balances{{{.ucet = 50100, .obdobi = 201402}, 140.00_d},
                        {{.ucet = 50100, .obdobi = 201403}, -10.00_d},
                        {{.ucet = 50100, .obdobi = 1404}, 7.00_d}}));
}

TEST_F(LedgerReaderTest, AnotherFolderIsReadAsItsOwnYear) {
    post(201405, 60200, 0.00_d, 300.00_d);
    TestInstallation previous;
    Table& journal = previous.kh.table(HLAKNIF::table);
    journal.append(journal.blank().set(HLAKNIF::OBDOBI, 201305).set(HLAKNIF::UCET, 60200).set(HLAKNIF::DAL, 50.00_d));
    // The other station's tables are closed before this session opens the same folder.
    previous.station.database().close_all();

    const LedgerReader reader(kh.session(), previous.path("DATA"));
    const auto sums = sum_accounts(reader, {.periods = {201301, 201312}}, {}, kh.firm().cfksu);
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums.begin()->second.closing().balance(), -50.00_d);
}

}
}
