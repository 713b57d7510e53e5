/*
 * Covers the list of bank balances and the exchange-rate revaluation of foreign currency accounts,
 * both run against a crown account and a euro one. A revaluation takes a rate in its list, works
 * out the difference, checks it and only then posts it as a bank item, which moves the crown
 * balance and leaves the currency balance alone. The tests read the tables back to see what was
 * really written.
 */
#include "bank/balances.h"
#include "bank/revaluation.h"
#include "dictionary/operace.h"
#include "dictionary/uctyb.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

/// Beside the crown account B1, the account BE keeps 1 000 EUR booked at 25 000 Kč.
struct BankAccountsTest : PostingTest {
    BankAccountsTest() {
        Table& accounts = kh.table(UCTYB::table);
        // The new account starts as a copy of the first one, so fields not set here, such as its
        // ledger account UCTUC, keep that account's values.
        Row account = *accounts.first();
        account.set(UCTYB::DRUUC, "BE").set(UCTYB::NAZUC, "Devizový účet").set(UCTYB::CIZMUC, true);
        account.set(UCTYB::MENAUC, "EUR").set(UCTYB::ZUSTUC, 25'000).set(UCTYB::ZUSTMUC, 1'000);
        accounts.append(account.set(UCTYB::POC_ROK, 25'000).set(UCTYB::POC_ROKM, 1'000).set(UCTYB::UCETB2, 42));
    }
    Row account(const char* code) { return *kh.table(UCTYB::table).find(UCTYB::DRUUC, code); }
    // Goes through the steps in order: the rate is stored in the list row, the difference
    // computed, the check passed, the item posted. A failed ASSERT here leaves only this helper,
    // so the calling test would carry on.
    void revalue_at(Revaluation& revaluation, const Decimal& rate) {
        revaluation.list().move_to(0);
        Row row = revaluation.list().row();
        revaluation.list().rows().update(row.set(PKURSY::NKURS, rate).set(PKURSY::PREPOC, true));
        revaluation.prepocti_kurz();
        ASSERT_TRUE(revaluation.zkontroluj());
        ASSERT_TRUE(revaluation.prepocet());
    }
};

TEST_F(BankAccountsTest, TheBalancesShowEachAccountInItsCurrencyWithItsNumberAtTheBank) {
    change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) {
        row.set(UCTYB::UCETB1, 35)
            .set(UCTYB::UCETB2, 678)
            .set(UCTYB::KODB, 300)
            .set(UCTYB::MENAUC, "")
            .set(UCTYB::ZUSTMUC, 9);
    });
    Balances balances(kh, bank_balances);
    EXPECT_TRUE(balances.cizi_mena());
    QStringList listed;
    for (const Row& row : balances.list().rows().rows())
        listed << row[UCTYB::DRUUC] + " " + row[UCTYB::ZUSTMUC].to_string() + " " + row[UCTYB::MENAUC] + " " +
                      row[UCTYB1::TX_UCET];
    EXPECT_THAT(listed, ElementsAre("B1 0.00 Kč 35-678/0300", "BE 1000.00 EUR 42/0000"));
    EXPECT_EQ(account("B1")[UCTYB::ZUSTMUC], 0) << "a crown account is stored so";

    // The bank code is padded to four digits and a non-zero suffix to three, while a zero prefix
    // or suffix is dropped. With everything zero the text is empty, yet a number without a bank
    // code, like BE's above, still ends in /0000.
    const struct {
        int prefix, number, suffix, bank;
        const char* text;
    } numbers[] = {{35, 678, 0, 300, "35-678/0300"},
                   {0, 678, 0, 800, "678/0800"},
                   {0, 42, 5, 100, "42-005/0100"},
                   {0, 0, 0, 0, ""}};
    for (const auto& [prefix, number, suffix, bank, text] : numbers) {
        Row row = kh.table(UCTYB::table).blank();
        row.set(UCTYB::UCETB1, prefix).set(UCTYB::UCETB2, number).set(UCTYB::UCETB3, suffix).set(UCTYB::KODB, bank);
        EXPECT_EQ(bank_account_number(row), text);
    }
}

TEST_F(BankAccountsTest, ARevaluationIsAnItemOfStatement900InCrownsPostedAtOnce) {
    Revaluation revaluation(kh, bank_revaluation);
    // Only BE is offered, since B1 is not kept in a foreign currency.
    ASSERT_EQ(revaluation.list().size(), 1);
    revalue_at(revaluation, 26);
    revalue_at(revaluation, 24.5_d);

    const std::vector<Row> items = kh.table(PLATBY::table).rows();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][PLATBY::CVUPL], 900'001);
    // 1 000 EUR at 26 is 26 000 Kč, against 25 000 booked: a gain of 1 000.
    EXPECT_EQ(items[0][PLATBY::CASPL], 1'000);
    EXPECT_EQ(items[1][PLATBY::CVUPL], 900'002);
    // The second difference starts from the balance the first one left: 24 500 - 26 000 = -1 500,
    // not -500 from the original 25 000.
    EXPECT_EQ(items[1][PLATBY::CASPL], -1'500);
    EXPECT_EQ(items[1][PLATBY::ADRPL], "Přepoč. KR k 15.01.2014");
    EXPECT_TRUE(items[1][PLATBY::ZRUPL]);
    EXPECT_EQ(items[1][PLATBY::ZBYPL], 0);
    EXPECT_EQ(account("BE")[UCTYB::ZUSTUC], 24'500);
    EXPECT_EQ(account("BE")[UCTYB::ZUSTMUC], 1'000);
    EXPECT_EQ(account("BE")[UCTYB::CISUC], 900);
    EXPECT_EQ(kh.table(OPERACE::table).rows().back()[OPERACE::POPIS], "Banka - kurz.rozdíl");
    const QString gain = QString::number(kh.dod()[DOD::UCETKR_V]);
    const QString own = QString::number(account("BE")[UCTYB::UCTUC]);
    EXPECT_EQ(journal().first(2), QStringList({own + " MD 1000", gain + " Dal 1000"}));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(BankAccountsTest, ARefusedRevaluationNamesTheAccountAndWritesNothing) {
    Revaluation revaluation(kh, bank_revaluation);
    // A February date lies outside the account's period, so the check must fail although the rate
    // is filled in and the difference computed; prepocet is not called, and the item table stays
    // empty.
    revaluation.datum = Date(2014, 2, 3);
    Row row = revaluation.list().row();
    revaluation.list().rows().update(row.set(PKURSY::NKURS, 26).set(PKURSY::PREPOC, true));
    revaluation.prepocti_kurz();
    EXPECT_FALSE(revaluation.zkontroluj());
    EXPECT_EQ(prompts.last_text(), "Datum neodpovídá období účtu BE");
    EXPECT_TRUE(kh.table(PLATBY::table).is_empty());
}

}
}
