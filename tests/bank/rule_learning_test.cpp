/*
 * Tests how a rule is learned from one unposted bank item and then used to post it. rule_from_item
 * proposes a rule from the item's row, the test adds the account, learn_rule stores the rule and
 * prepares the item, and post_proposed writes the journal for what the item has left. The last two
 * steps are separate, so a rule can stay stored when the posting is cancelled. TearDown checks the
 * books after each test.
 */
#include "bank/rule_learning.h"

#include "dictionary/dandok.h"
#include "dictionary/predkb.h"
#include "dictionary/uctyb.h"
#include "posting/deferred_posting.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;
using testing::ElementsAre;

struct RuleLearningTest : PostingTest {
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    QString described(const Decimal& amount, const QString& description) {
        const QString id = bank(amount);
        // The details are written straight into the stored row, since rule_from_item gets only the
        // ID and reads the item itself.
        change(PLATBY::table, ID, id, [&](Row& row) {
            row.set(ADRPL, description).set(UCTPL, "19-123/0800").set(KONPL, 308).set(CISPL, 4711);
        });
        return id;
    }
    /// Learns the rule and posts what the item has left by it, as the user confirms.
    QStringList learn(const QString& id, const Row& rule) {
        Banka item(kh);
        EXPECT_TRUE(bank::learn_rule(kh, id, rule, item));
        // The proposal is taken as text before the posting, so the result shows what learn_rule
        // prepared.
        const QStringList proposed = as_text(item.doklad);
        EXPECT_TRUE(post_proposed(kh, item, item.remainder()));
        return proposed;
    }
    const Row& last_rule() {
        // Records are numbered from 1, so the count is also the number of the newest one. The
        // reference returned points to rule_ and changes with the next call.
        rule_ = kh.table(PREDKB::table).read(kh.table(PREDKB::table).record_count());
        return rule_;
    }
    Row rule_;
};

TEST_F(RuleLearningTest, TheRuleIsProposedFromTheItemAndStoredCutToItsFields) {
    const QString id = described(-640, "Pražská energetika a plyn a.s.");
    Row rule = bank::rule_from_item(kh, id).value();
    EXPECT_EQ(rule[PREDKB::TYPPL], "U");
    EXPECT_EQ(rule[PREDKB::UCETPK], "19-123/0800");
    EXPECT_EQ(rule[PREDKB::KSPK], 308);
    EXPECT_EQ(rule[PREDKB::VSPK], 4711);
    EXPECT_EQ(rule[PREDKB::CASPL], -640);
    rule.set(PREDKB::AUCETPK, 50200);
    EXPECT_THAT(learn(id, rule), ElementsAre("22100 Dal 640", "50200 MD 640"));
    // The name is cut to the twenty characters that its field holds.
    EXPECT_EQ(last_rule()[PREDKB::NAZEVPK], "Pražská energetika a");
    EXPECT_TRUE(stored(id)[ZRUPL]);
    EXPECT_EQ(stored(id)[TYPPL], "U");

    // The item is now posted, so a second proposal is refused; an unknown ID is refused with a
    // message of its own.
    EXPECT_FALSE(bank::rule_from_item(kh, id));
    EXPECT_EQ(prompts.last_text(), "Platba je již zaúčtovaná.");
    EXPECT_FALSE(bank::rule_from_item(kh, "B0000000000"));
    EXPECT_EQ(prompts.last_text(), "Platba nebyla nalezena v souboru PLATBY.");
}

TEST_F(RuleLearningTest, ATaxDocumentRuleGivesTheItemItsVatAndPostsIt) {
    const QString id = described(1'210, "Tržba");
    // The kind is looked up by its side and the tax account is read from the bank account's row,
    // so the test depends on neither number. The 1210 received splits into 210 of tax and 1000 for
    // the rule's account.
    const QString sale = kh.table(DANDOK::table)
                             .first([](const Row& kind) { return kind[DANDOK::SMEDD] == tax_side::sale; })
                             .value()[DANDOK::DRUDD];
    Row rule = bank::rule_from_item(kh, id).value();
    rule.set(PREDKB::TYPPL, "D").set(PREDKB::DDDPL, sale).set(PREDKB::CASPL2, 1'000).set(PREDKB::DANPL2, 210);
    rule.set(PREDKB::AUCETPK, 60200).set(PREDKB::CFMPL, 12);
    const Row account = kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1").value();
    const QString vat = QString::number(account[UCTYB::UD2PLP]);
    EXPECT_THAT(learn(id, rule), ElementsAre("22100 MD 1210", vat + " Dal 210", "60200 Dal 1000"));
    const Row item = stored(id);
    EXPECT_EQ(item[TYPPL], "D");
    EXPECT_EQ(item[DDDPL], sale);
    EXPECT_EQ(item[DANPL2], 210);
    EXPECT_EQ(item[CFMPL], 12);
    EXPECT_TRUE(item[ZRUPL]);
}

TEST_F(RuleLearningTest, APartlyPostedItemIsPostedOnlyForWhatIsLeftOfIt) {
    const QString id = described(1'000, "Nájem");
    // The first posting takes 300 of the 1000. The rule is then posted for the remaining 700, and
    // from is read after the first posting so that only the second one's lines are compared.
    dialogs->part = Amounts::domestic(300);
    ASSERT_TRUE(oductovat(kh, *load_payment(id), true));
    Row rule = bank::rule_from_item(kh, id).value();
    rule.set(PREDKB::AUCETPK, 60200);
    const RecordNumber from = next_line();
    EXPECT_THAT(learn(id, rule), ElementsAre("22100 MD 700", "60200 Dal 700"));
    EXPECT_THAT(journal(from), ElementsAre("22100 MD 700", "60200 Dal 700"));
    EXPECT_EQ(stored(id)[ZBYPL], 0);
    EXPECT_TRUE(stored(id)[ZRUPL]);
}

TEST_F(RuleLearningTest, TheRuleAndTheItemsTypeStayWhenThePostingIsCancelled) {
    const QString id = described(-90, "Poplatek");
    // The type is emptied first, so the "U" found at the end can only have been written by
    // learn_rule.
    change(PLATBY::table, ID, id, [](Row& row) { row.set(TYPPL, ""); });
    Row rule = bank::rule_from_item(kh, id).value();
    rule.set(PREDKB::AUCETPK, 56800);
    Banka item(kh);
    ASSERT_TRUE(bank::learn_rule(kh, id, rule, item));
    // With edit_lines emptied the posting ends as if cancelled: post_proposed returns false, no
    // line is written and all of -90 stays open.
    dialogs->edit_lines = {};
    const RecordNumber from = next_line();
    EXPECT_FALSE(post_proposed(kh, item, item.remainder()));
    EXPECT_EQ(last_rule()[PREDKB::AUCETPK], 56800);
    EXPECT_EQ(stored(id)[TYPPL], "U");
    EXPECT_EQ(stored(id)[ZBYPL], -90);
    EXPECT_TRUE(journal(from).isEmpty());
}

TEST_F(RuleLearningTest, NoRuleIsStoredWhenTheItemCannotBeGivenItNorPosted) {
    const QString id = described(-90, "Poplatek");
    const QString type = stored(id)[TYPPL];
    Row rule = bank::rule_from_item(kh, id).value();
    rule.set(PREDKB::AUCETPK, 56800).set(PREDKB::TYPPL, "D");
    const int rules = kh.table(PREDKB::table).count();
    // Each refusal starts with a new Banka, so nothing carries over from the one before, and the
    // number of rules must not change.
    const auto refused = [&](const char* why) {
        Banka item(kh);
        EXPECT_FALSE(bank::learn_rule(kh, id, rule, item)) << why;
        EXPECT_EQ(kh.table(PREDKB::table).count(), rules) << why;
    };
    {
        const std::unique_ptr<TestStation> other = second_station();
        Table& their_items = other->kh.table(PLATBY::table);
        // The other station holds just this one record, and only to the end of the block, so the
        // next refusal has a cause of its own.
        const Lock held = other->kh.rlock(their_items, their_items.find(ID, id)->number());
        refused("held by another station");
    }
    change(PLATBY::table, ID, id, [](Row& row) { row.set(BANPL, "XX"); });
    refused("its bank account gone");
    EXPECT_EQ(stored(id)[TYPPL], type);
    // The bank account is put back before the item is removed, so that the last refusal is due to
    // the missing item alone.
    change(PLATBY::table, ID, id, [](Row& row) { row.set(BANPL, "B1"); });
    Table& items = kh.table(PLATBY::table);
    const Row gone = *items.find(ID, id);
    items.remove(gone);
    refused("the item gone");
    // The item is recalled because TearDown still checks the books.
    items.recall(gone);
}

}
}
