/*
 * Builds graphs from small ledgers and compares their points as short texts. A test posts to the
 * journal or the opening balances, sets the indicator and the range on a LedgerGraphs object, and
 * reads the points that vytvor_graf returns in whole thousands. For earlier years a second
 * installation plays the part of last year's folder, which the graph finds through the list of
 * years.
 */
#include "statements/ledger_graphs.h"

#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/mrcesty.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

struct LedgerGraphsTest : testing::Test, TestInstallation {
    void post(int period, int account, const Decimal& amount, int centre = 0) {
        Table& journal = kh.table(HLAKNIF::table);
        Row line = journal.blank();
        line.set(HLAKNIF::OBDOBI, period).set(HLAKNIF::UCET, account).set(HLAKNIF::STR, centre);
        // A positive amount is stored on the debit side and a negative one on the credit side
        // without its sign, so revenues are posted here as negative numbers.
        journal.append(line.set(amount.sign() > 0 ? HLAKNIF::MD : HLAKNIF::DAL, amount.abs()));
    }
    void open_with(int account, const Decimal& amount) {
        Table& lines = kh.table(KNIHA::table);
        Row line = lines.blank();
        line.set(KNIHA::OBDOBI, 201400).set(KNIHA::UCET, account).set(KNIHA::ZUST, true);
        lines.append(line.set(amount.sign() > 0 ? KNIHA::MD : KNIHA::DAL, amount.abs()));
    }
    /// "period:value" of each point, or "period:value/previous" when comparing.
    QStringList points() {
        QStringList shown;
        const auto graf = graphs.vytvor_graf(kh);
        // A refused graph becomes an empty list, which the test of the empty range relies on.
        if (!graf)
            return {};
        for (const Row& point : graf->rows())
            shown << LedgerGraphs::nazev_mesice(point[GRAF::OBDOBI]) + ":" +
                         QString::number(point[GRAF::CASTKA].to_int()) +
                         (graphs.porovnat ? "/" + QString::number(point[GRAF::MCASTKA].to_int()) : QString());
        return shown;
    }

    LedgerGraphs graphs{kh};
};

TEST_F(LedgerGraphsTest, ProfitAndCostsShowPositiveInWholeThousands) {
    post(201401, 60200, -5000);
    post(201401, 50100, 1499.99_d);
    post(201402, 50100, 1500);
    graphs.obdobi1 = 201401;
    graphs.obdobi2 = 201403;
    // January is 5000 less 1499.99, so 3500.01 shows as 4. February's loss of 1500 shows as -2 and
    // the cost of 1500 below as 2, so a half is rounded away from zero.
    graphs.ukazatel = 3;
    EXPECT_EQ(points(), QStringList({"LED/14:4", "ÚNOR/14:-2", "BŘEZ/14:0"}));
    EXPECT_EQ(graphs.nadpis(), "Hospod.výsledek");
    graphs.ukazatel = 4;
    EXPECT_EQ(points(), QStringList({"LED/14:1", "ÚNOR/14:2", "BŘEZ/14:0"}));
}

TEST_F(LedgerGraphsTest, TheOpeningPeriodComesFirstAndStartsTheRunningTotal) {
    open_with(21100, 10000);
    post(201401, 21100, 2000);
    post(201403, 21100, -5000);
    graphs.ukazatel = 1;
    graphs.c_ucet = 211;
    // obdobi1 keeps its initial value, which takes in the opening period 201400 and puts its point
    // first.
    graphs.obdobi2 = 201403;
    EXPECT_EQ(points(), QStringList({"POČ/14:10", "LED/14:2", "ÚNOR/14:0", "BŘEZ/14:-5"}));
    graphs.obraty = LedgerGraphs::Values::Cumulative;
    // The running total counts from the opening balance even though the graph starts in February:
    // 10 + 2 gives 12, and March takes off 5 to leave 7.
    graphs.obdobi1 = 201402;
    EXPECT_EQ(points(), QStringList({"ÚNOR/14:12", "BŘEZ/14:7"})) << "a later start keeps the year's total";
    EXPECT_EQ(graphs.nadpis(), "Syntetický účet 211 Pokladna");
}

TEST_F(LedgerGraphsTest, ComparingWithoutAnEarlierYearDrawsZeros) {
    post(201401, 60200, -3000);
    graphs.ukazatel = 9;
    graphs.porovnat = true;
    graphs.obdobi1 = 201401;
    graphs.obdobi2 = 201401;
    EXPECT_EQ(points(), QStringList({"LED/14:3/0"}));
}

TEST_F(LedgerGraphsTest, CentresNarrowTheGraphOnlyWhereTheFirmKeepsThem) {
    post(201401, 50100, 1000, 250);
    post(201401, 50100, 2000, 299);
    post(201401, 50100, 4000, 300);
    graphs.ukazatel = 4;
    graphs.obdobi1 = graphs.obdobi2 = 201401;
    struct Case {
        bool centres;
        int centre;
        const char* shown;
    };
    // Trailing nines stand for a group: 299 adds centres 250 and 299 to get 3, and 999 takes in
    // all three for 7, while 250 counts just itself. With cfstr off the centre is ignored and the
    // sum is 7 again.
    for (const Case& test :
         {Case{true, 299, "LED/14:3"}, {true, 250, "LED/14:1"}, {true, 999, "LED/14:7"}, {false, 250, "LED/14:7"}}) {
        station.firm.cfstr = test.centres;
        graphs.c_str = test.centre;
        EXPECT_EQ(points(), QStringList{test.shown}) << test.centre;
    }
}

TEST_F(LedgerGraphsTest, EarlierYearsComeFromTheFoldersThatAreListed) {
    TestInstallation previous;
    // The second installation must carry the year 2013 as its own period, to match the entry that
    // is made for it in the list below.
    previous.change_firm(previous.kh.dod().set(DOD::DOBDU1, 201301).set(DOD::DOBDU2, 201312));
    Table& journal = previous.kh.table(HLAKNIF::table);
    for (const auto& [period, amount] : {std::pair{201305, 2000}, {201311, 3000}}) {
        Row line = journal.blank();
        journal.append(line.set(HLAKNIF::OBDOBI, period).set(HLAKNIF::UCET, 50100).set(HLAKNIF::MD, amount));
    }
    Table& years = kh.table(MRCESTY::table);
    // 2013 leads to a folder with data, 2012 to one without tables, so both outcomes are covered
    // in one test.
    for (const auto& [year, folder] : {std::pair{2013, previous.path("DATA")}, {2012, path("NIC")}}) {
        Row row = years.blank();
        years.append(row.set(MRCESTY::MROK, year)
                         .set(MRCESTY::MCESTA, folder)
                         .set(MRCESTY::DOBDU1, year * 100 + 1)
                         .set(MRCESTY::DOBDU2, year * 100 + 12));
    }
    post(201405, 50100, 1000);
    // The fixture's graphs object was built before the years were listed, so a new one is made
    // here.
    LedgerGraphs across_years(kh);
    across_years.ukazatel = 4;
    across_years.porovnat = true;
    across_years.obdobi1 = across_years.obdobi2 = 201405;
    const auto compared = across_years.vytvor_graf(kh).value();
    // May 2014 has 1000 and May 2013 has 2000; the November posting of 3000 must stay out of the
    // comparison.
    EXPECT_EQ(compared.read(1)[GRAF::CASTKA], 1);
    EXPECT_EQ(compared.read(1)[GRAF::MCASTKA], 2);

    across_years.porovnat = false;
    // The range now lies wholly in earlier years: its first point, November 2012, falls in the
    // folder without tables, and its last, November 2013, shows 3.
    across_years.obdobi1 = 201211;
    across_years.obdobi2 = 201311;
    const auto spanned = across_years.vytvor_graf(kh).value();
    EXPECT_EQ(spanned.read(1)[GRAF::CASTKA], 0) << "a folder without its tables counts nothing";
    EXPECT_EQ(spanned.read(spanned.record_count())[GRAF::CASTKA], 3);
}

TEST_F(LedgerGraphsTest, AnEmptyRangeIsRefused) {
    graphs.obdobi1 = 201405;
    graphs.obdobi2 = 201404;
    EXPECT_EQ(points(), QStringList());
    EXPECT_EQ(prompts.take_texts(), QStringList{"Nebyla nalezena žádná data."});
}

TEST_F(LedgerGraphsTest, MonthsAreNamedInCzech) {
    EXPECT_EQ(LedgerGraphs::nazev_mesice(201412), "PROS/14");
    EXPECT_EQ(LedgerGraphs::nazev_mesice(201400), "POČ/14");
    // A month past 12 has no name, so its number is shown instead.
    EXPECT_EQ(LedgerGraphs::nazev_mesice(201413), "13/14");
}

}
}
