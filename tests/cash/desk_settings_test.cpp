#include "cash/desk_settings.h"

#include "dictionary/pokl.h"
#include "posting/unit_periods.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

struct DeskSettingsTest : PostingTest {
    Row desk(const QString& code = "P1") { return *kh.table(POKL::table).find(POKL::DRUPO, code); }
    QString document(const Decimal& amount, int period = 201401) {
        Pokladna document(kh);
        fill(document, amount);
        document.set(OBDPO, period);
        EXPECT_TRUE(document.uloz());
        return document.id();
    }
    std::vector<Decimal> balances_before() {
        std::vector<Decimal> before;
        for (const Row& row : kh.table(POKLADNA::table).rows())
            before.push_back(row[CASPOZ]);
        return before;
    }
};

TEST_F(DeskSettingsTest, RecalculatesTheBookFromTheTypedBalanceAndStoresTheDesksBalanceWithIt) {
    document(20);
    const QString head = document(-150);
    const QString part = document(-70);
    change(POKLADNA::table, ID, part, [&](Row& row) { row.set(IDH, head).set(CASPOZ, 5); });
    document(40, 201301);
    Row typed = desk();
    typed.set(POKL::ZUSTPO, 100);

    const auto result = recalculate_desk(kh, typed, OpeningBalance::Typed);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->balance, -30);
    EXPECT_EQ(result->negative, 1);
    EXPECT_THAT(balances_before(), ElementsAre(100, 120, 5, 9'800)) << "parts and other years stay";
    EXPECT_EQ(desk()[POKL::ZUSTPO], -30);
    EXPECT_EQ(desk()[POKL::ZUSTMPO], -30);
}

TEST_F(DeskSettingsTest, APreviousYearWithoutTheDeskChangesNothing) {
    EXPECT_FALSE(recalculate_desk(kh, desk(), OpeningBalance::PreviousYear));
    EXPECT_EQ(prompts.last_text(), "Není zadaná cesta k minulému roku.");

    const QString previous = path("LONI");
    QDir().mkpath(previous);
    QFile::copy(path("DATA/POKL.DBF"), previous + "/POKL.DBF");
    document(20);
    change_firm(kh.dod().set(DOD::DCKNIHAS, previous));
    change(POKL::table, POKL::DRUPO, "PE", [](Row& row) { row.set(POKL::DRUPO, "PX"); });
    Row foreign = desk("PX");
    EXPECT_FALSE(recalculate_desk(kh, foreign.set(POKL::DRUPO, "PZ"), OpeningBalance::PreviousYear));
    EXPECT_EQ(prompts.last_text(), "Nenašel jsem pokladnu v minulém roce.");

    const auto result = recalculate_desk(kh, desk(), OpeningBalance::PreviousYear);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->balance, 10'020) << "the previous year's desk P1 had 10 000";
    EXPECT_THAT(balances_before(), ElementsAre(10'000));
}

TEST_F(DeskSettingsTest, ARefusedLockRewritesNothing) {
    document(20);
    const auto other = second_station();
    const Lock held = other->kh.z_flock(POKLADNA::table);
    Row typed = desk();
    EXPECT_FALSE(recalculate_desk(kh, typed.set(POKL::ZUSTPO, 100), OpeningBalance::Typed));
    EXPECT_EQ(prompts.last_text(), "Zůstatky v pokladně nebyly přepočítány.");
    EXPECT_THAT(balances_before(), ElementsAre(10'000));
    EXPECT_EQ(desk()[POKL::ZUSTPO], 10'020);
}

TEST_F(DeskSettingsTest, ADeskMovesBackOneMonthOnlyFromTheHighestPeriod) {
    const struct {
        int period, highest;
        bool moves;
    } cases[] = {{201403, 201403, true}, {201401, 201401, false}, {201402, 201403, false}};
    for (const auto& [period, highest, moves] : cases) {
        Row row = desk();
        row.set(POKL::OBDJP, period).set(POKL::OBDJP_POR, period);
        EXPECT_EQ(unit_periods::step_back(kh, cash_periods, row, highest), moves) << period;
        EXPECT_EQ(row[POKL::OBDJP_POR], moves ? period - 1 : period) << period;
    }
}

TEST_F(DeskSettingsTest, NormalisesThePeriodsAndLowersTheFirmsToADesks) {
    change_firm(kh.dod().set(DOD::DOBDJP, true).set(DOD::DPOKL_POR, true).set(DOD::DOBDP, 201403));
    change(POKL::table, POKL::DRUPO, "P1", [](Row& row) { row.set(POKL::OBDJP, 0).set(POKL::OBDJP_POR, 201402); });
    change(POKL::table, POKL::DRUPO, "PE", [](Row& row) { row.set(POKL::OBDJP, 201402).set(POKL::OBDJP_POR, 201405); });
    unit_periods::normalise(kh, cash_periods);
    EXPECT_EQ(desk("P1")[POKL::OBDJP], 201403);
    EXPECT_EQ(desk("P1")[POKL::OBDJP_POR], 201403);
    EXPECT_EQ(desk("PE")[POKL::OBDJP_POR], 201405);

    unit_periods::lower_firm_period(kh, cash_periods, desk("PE"));
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201402);
    unit_periods::lower_firm_period(kh, cash_periods, desk("P1"));
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201402);
}

}
}
