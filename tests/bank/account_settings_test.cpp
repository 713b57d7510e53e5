/*
 * Exercises recalculating a bank account's balance and keeping account periods in line with the
 * firm's. The tests post items through the fixture, alter table rows directly, then compare what
 * the calls return with what the tables hold. A refused recalculation yields a false result and
 * leaves its reason as the last prompt.
 */
#include "bank/account_settings.h"

#include "dictionary/dod.h"
#include "dictionary/uctyb.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace UCTYB;

struct AccountSettingsTest : PostingTest {
    Row account(const QString& code = "B1") { return *kh.table(UCTYB::table).find(DRUUC, code); }
    // The period is overwritten after posting, so the stored balance already includes the amount
    // whatever period the item ends up in.
    void item(const Decimal& amount, int period) {
        const QString id = bank(amount);
        change(PLATBY::table, PLATBY::ID, id, [&](Row& row) { row.set(PLATBY::OBDPL, period); });
    }
};

TEST_F(AccountSettingsTest, TheBalanceIsTheOpeningOnePlusTheItemsOfTheYearAndIsNotStored) {
    item(500, 201401);
    item(-200, 201402);
    item(1'000, 201400);
    item(70, 201301);
    Row typed = account();
    typed.set(POC_ROK, 100);
    const auto result = recalculate_bank_account(kh, typed, OpeningBalance::Typed);
    ASSERT_TRUE(result);
    // 100 typed + 500 - 200 = 400; the 1 000 in 201400 and the 70 in 201301 stay out.
    EXPECT_EQ(result->balance, 400) << "the opening period and another year are left out";
    EXPECT_EQ(result->currency_balance, 400);
    EXPECT_EQ(result->opening, 100);
    // All four items went into the stored balance when posted: 500 - 200 + 1 000 + 70 = 1 370.
    EXPECT_EQ(account()[ZUSTUC], 1'370) << "until the account is saved";
}

TEST_F(AccountSettingsTest, APreviousYearOrALockThatIsRefusedGivesNothing) {
    EXPECT_FALSE(recalculate_bank_account(kh, account(), OpeningBalance::PreviousYear));
    EXPECT_EQ(prompts.last_text(), "Není zadaná cesta k minulému roku.");

    const QString previous = path("LONI");
    QDir().mkpath(previous);
    change(UCTYB::table, DRUUC, "B1", [](Row& row) { row.set(ZUSTUC, 900); });
    // The copy must be taken before the next item is posted: it freezes 900 as last year's closing
    // balance, which becomes the opening one, and 900 + 50 gives 950.
    QFile::copy(path("DATA/UCTYB.DBF"), previous + "/UCTYB.DBF");
    change_firm(kh.dod().set(DOD::DCKNIHAS, previous));
    Row other = account();
    EXPECT_FALSE(recalculate_bank_account(kh, other.set(DRUUC, "BX"), OpeningBalance::PreviousYear));
    EXPECT_EQ(prompts.last_text(), "Nenašel jsem účet v minulém roce.");
    item(50, 201401);
    const auto result = recalculate_bank_account(kh, account(), OpeningBalance::PreviousYear);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->opening, 900);
    EXPECT_EQ(result->balance, 950);

    const auto station = second_station();
    // While the other station holds the bank book, even a typed opening balance, which needs no
    // previous year, is refused.
    const PostingLocks held = zamkni_hkf(station->kh, {Book::Bank});
    EXPECT_FALSE(recalculate_bank_account(kh, account(), OpeningBalance::Typed));
    EXPECT_EQ(prompts.last_text(), "Zůstatky v bance nebyly přepočítány.");
}

TEST_F(AccountSettingsTest, TheAccountsKeepThePeriodsOfTheFirmOrTheirOwn) {
    change_firm(kh.dod().set(DOD::DOBDJB, true).set(DOD::DBANK_POR, true).set(DOD::DOBDB, 201403));
    change(UCTYB::table, DRUUC, "B1", [](Row& row) { row.set(OBDJB, 0).set(OBDJB_POR, 201402); });
    unit_periods::normalise(kh, bank_periods);
    // With the firm's flags on, its 201403 replaces both the empty period and the differing
    // 201402.
    EXPECT_EQ(account()[OBDJB], 201403);
    EXPECT_EQ(account()[OBDJB_POR], 201403);

    Row stepped = account();
    EXPECT_TRUE(unit_periods::step_back(kh, bank_periods, stepped, 201403));
    EXPECT_EQ(stepped[OBDJB], 201402);
    unit_periods::lower_firm_period(kh, bank_periods, stepped);
    EXPECT_EQ(kh.dod()[DOD::DOBDB], 201402);

    // With the flags off, both account periods come out as 201402, the month the firm was just
    // lowered to.
    change_firm(kh.dod().set(DOD::DOBDJB, false).set(DOD::DBANK_POR, false));
    unit_periods::normalise(kh, bank_periods);
    EXPECT_EQ(account()[OBDJB], 201402);
    EXPECT_EQ(account()[OBDJB_POR], 201402);
}

}
}
