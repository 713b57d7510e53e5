/*
 * Checks that opening Balances refreshes the stored currency balances of crown desks, and that a
 * CashCount built on it works out a total for printing without touching the desk. Both tests read
 * the desk from the table again afterwards, so they see what was really stored.
 */
#include "cash/balances.h"

#include "dictionary/pokl.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct BalancesTest : PostingTest {
    // The result of find is used unchecked, so the desk must exist.
    Row desk(const QString& code) { return *kh.table(POKL::table).find(POKL::DRUPO, code); }
};

TEST_F(BalancesTest, ShowsEachDeskInItsOwnCurrencyAndStoresTheCrownDesksSo) {
    // Wrong on purpose: opening the balances has to put back 10 000 and Kč.
    change(POKL::table, POKL::DRUPO, "P1", [](Row& row) { row.set(POKL::ZUSTMPO, 3).set(POKL::MENAPO, "EUR"); });
    Table& desks = kh.table(POKL::table);
    desks.append(desks.blank().set(POKL::NAZPO, "Bez označení"));
    const auto other = second_station();
    Table& elsewhere = other->kh.table(POKL::table);
    desks.append(desks.blank().set(POKL::DRUPO, "P0").set(POKL::ZUSTPO, 7));
    // The lock must outlive the opening of Balances. P0 is then listed with 7.00 while its stored
    // ZUSTMPO stays 0.
    const Lock held = elsewhere.lock_record(desk("P0").number());

    Balances balances(kh, cash_balances);
    EXPECT_TRUE(balances.cizi_mena());
    QStringList listed;
    for (const Row& row : balances.list().rows().rows())
        listed << row[POKL::DRUPO] + " " + row[POKL::ZUSTMPO].to_string() + " " + row[POKL::MENAPO];
    EXPECT_THAT(listed, ElementsAre("P0 7.00 Kč", "P1 10000.00 Kč", "PE 1000.00 EUR"));
    EXPECT_EQ(desk("P1")[POKL::ZUSTMPO], 10'000);
    EXPECT_EQ(desk("P1")[POKL::MENAPO], "Kč");
    EXPECT_EQ(desk("P0")[POKL::ZUSTMPO], 0) << "locked elsewhere";
}

TEST_F(BalancesTest, CountsTheCashOnlyForThePrint) {
    Balances balances(kh, cash_balances);
    CashCount count(kh, balances, balances.list().row());
    EXPECT_EQ(count.list().size(), 13);
    EXPECT_EQ(count.zustatek, 10'000);
    Cursor& list = count.list();
    list.set(VYCET::POCET, 1);
    list.move_to(12);
    EXPECT_EQ(list[VYCET::HODNOTA], 0.5_d);
    list.set(VYCET::POCET, 3);
    EXPECT_EQ(count.celkem(), 0) << "until a count is left";
    count.spocti();
    // One piece of the first row and three of 0.5 make 5000 + 1.5.
    EXPECT_EQ(count.celkem(), 5'001.5_d);

    const auto prints = capture_prints(station);
    count.zustatek = 5'000;
    count.tisk();
    EXPECT_THAT(prints->last_text().toStdString(), testing::HasSubstr("5 001,50"));
    EXPECT_EQ(desk("P1")[POKL::ZUSTPO], 10'000);
}

}
}
