/*
 * Checks how unposted bank items are settled: by an invoice symbol where one matches, otherwise by
 * a pre-posting rule from PREDKB. The fixture stores items through Banka and rules straight into
 * the table; the tests then either run oductovat over the whole list or ask PrePostingRules for a
 * fitting rule and post it under the bank book's locks. The results are read back from the stored
 * item and from the journal lines written since a remembered position.
 */
#include "dictionary/faktury.h"
#include "dictionary/platby.h"
#include "dictionary/predkb.h"
#include "dictionary/uctyb.h"
#include "ledger/unposted_payments.h"
#include "posting/pre_posting.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct AutomaticPairingTest : PostingTest {
    /// A bank item with a counter account and a symbol, as a statement gives it.
    QString item(const Decimal& amount, qint64 symbol = 0, const QString& counter = {}) {
        Banka banka(kh);
        banka.cvupl3 = 7;
        banka.set(PLATBY::BANPL, "B1").set(PLATBY::DATPL, kh.datum()).set(PLATBY::CASPL, amount);
        banka.set(PLATBY::CISPL, symbol).set(PLATBY::UCTPL, counter);
        EXPECT_TRUE(banka.uloz());
        return banka.id();
    }

    // The returned reference points into rules_ and may dangle after the next call, since
    // push_back can move the rows. Changes made through it stay in memory until store is called.
    Row& rule(const QString& counter, qint64 symbol = 0) {
        Table& rules = kh.table(PREDKB::table);
        rules_.push_back(rules.append(rules.blank()
                                          .set(PREDKB::UCETPK, counter)
                                          .set(PREDKB::VSPK, symbol)
                                          .set(PREDKB::AUCETPK, 66800)
                                          .set(PREDKB::CFMPL, 3)));
        return rules_.back();
    }

    void store(const Row& rule) { kh.table(PREDKB::table).update(Row(rule)); }

    std::vector<Row> rules_;
};

TEST_F(AutomaticPairingTest, PairsByEitherSymbolPostsTheRestByRuleAndKeepsWhatNothingFits) {
    const QString issued = numbered_invoice("OF", 4711, 300);
    change(FAKTURY::table, FAKTURY::ID, numbered_invoice("OF", 1, 80),
           [](Row& row) { row.set(FAKTURY::VARS2, "2014080"); });
    rule("", 99);
    rule("19-1234/0100");
    const QString by_symbol = item(300, 4711);
    const QString by_second = item(80, 2014080);
    const QString by_rule = item(-120, 0, "19-1234/0100");
    const QString by_symbol_rule = item(40, 99);
    const QString untouched = item(55, 5);
    // Taken after the items are stored, so that journal(first_line) holds only what the pairing
    // writes.
    const RecordNumber first_line = next_line();

    MemoryRows list = unposted_payments(kh);
    // The 300 and the 80 find their invoices, the latter through VARS2. The -120 matches a rule by
    // its counter account and the 40 one by symbol 99. The 55 with symbol 5 fits nothing and must
    // stay whole.
    ASSERT_TRUE(oductovat(kh, list));
    std::vector<QString> left;
    list.scan([&](const Row& row) { left.push_back(row[XPLATBY::ID]); });
    EXPECT_THAT(left, testing::Contains(untouched));
    EXPECT_THAT(left, testing::Not(testing::Contains(by_symbol)));
    EXPECT_TRUE(stored(issued)[FAKTURY::ZRUFA]);
    EXPECT_EQ(stored(by_second)[PLATBY::ZBYPL], 0);
    EXPECT_EQ(stored(by_rule)[PLATBY::TYPPL], "U");
    EXPECT_EQ(stored(by_rule)[PLATBY::CFMPL], 3);
    EXPECT_EQ(stored(by_symbol_rule)[PLATBY::ZBYPL], 0);
    EXPECT_EQ(stored(untouched)[PLATBY::ZBYPL], 55);
    EXPECT_THAT(journal(first_line),
                testing::IsSupersetOf({"22100 Dal 120", "66800 MD 120", "22100 MD 40", "66800 Dal 40"}));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(AutomaticPairingTest, ARuleNeverTakesAPartlyPostedItemNorOneOfAnAccountThatHasGone) {
    rule("19-1234/0100");
    const QString partly = item(100, 0, "19-1234/0100");
    change(PLATBY::table, PLATBY::ID, partly, [](Row& row) { row.set(PLATBY::ZBYPL, 60).set(PLATBY::ZBYPLM, 60); });
    const QString orphan = item(100, 0, "19-1234/0100");
    change(PLATBY::table, PLATBY::ID, orphan, [](Row& row) { row.set(PLATBY::BANPL, "B9"); });

    const PrePostingRules rules(kh);
    // The counter account matches, but 40 of the 100 is posted already. A rule would post the item
    // as a whole, so it may not be offered.
    EXPECT_EQ(rules.fitting(stored(partly)), nullptr);
    const Row* fitting = rules.fitting(stored(orphan));
    ASSERT_NE(fitting, nullptr);
    const PostingLocks locks = zamkni_hkf(kh, {Book::Bank});
    // The rule fits, yet posting fails because no bank account B9 is there to post to. The item
    // must stay as it was, with no type or CFMPL from the rule.
    EXPECT_FALSE(rules.post(locks, orphan, *fitting));
    EXPECT_EQ(stored(orphan)[PLATBY::TYPPL], "");
    EXPECT_EQ(stored(orphan)[PLATBY::CFMPL], 0);
}

TEST_F(AutomaticPairingTest, ATaxDocumentRuleBreaksTheAmountDownAndClearsItsAdvance) {
    // The amount breaks down without a rest: 900 + 189 + 121 = 1 210, where 189 is 21 % of 900.
    Row& tax = rule("19-1234/0100");
    tax.set(PREDKB::TYPPL, "D")
        .set(PREDKB::CASPL, 1210)
        .set(PREDKB::CASPL2, 900)
        .set(PREDKB::DANPL2, 189)
        .set(PREDKB::ZALPL, 121)
        .set(PREDKB::UCT_ZAL, 32400);
    // rule() has already written the row without these fields, so they must be stored before the
    // rules are looked up.
    store(tax);
    const QString receipt = item(1210, 0, "19-1234/0100");
    const RecordNumber first_line = next_line();
    const PrePostingRules rules(kh);
    const PostingLocks locks = zamkni_hkf(kh, {Book::Bank});
    ASSERT_TRUE(rules.post(locks, receipt, *rules.fitting(stored(receipt))));
    // The advance is posted as a negative MD, which keeps the entry balanced: 1 210 - 121 = 189 +
    // 900 = 1 089.
    EXPECT_THAT(journal(first_line), ElementsAre("22100 MD 1210", "34322 Dal 189", "32400 MD -121", "66800 Dal 900"));
    EXPECT_EQ(stored(receipt)[PLATBY::TYPPL], "D");
    EXPECT_TRUE(books_are_true(kh));
}

}
}
