/*
 * Checks two functions used in editing a rule: rule_may_be_saved, which refuses a rule whose
 * accounts are incomplete, and follow_direction, which fits the tax document kind to the sign of
 * the amount.
 */
#include "bank/rule_editing.h"

#include "dictionary/predkb.h"
#include "support/posting_fixture.h"

namespace vorn::bank {
namespace {

using RuleEditing = PostingTest;

TEST_F(RuleEditing, ARuleWithAnAdvanceIsSavedOnlyWithAnAdvanceAccount) {
    Row advance = new_rule(kh);
    // The rule's own account is set, so the refusal comes from the advance of 100 alone, which has
    // no UCT_ZAL.
    advance.set(PREDKB::AUCETPK, 66800).set(PREDKB::TYPPL, "D").set(PREDKB::ZALPL, 100);
    EXPECT_FALSE(rule_may_be_saved(kh, advance));
    EXPECT_TRUE(prompts.has_shown("Neexistující účet"));
    advance.set(PREDKB::UCT_ZAL, 32400);
    EXPECT_TRUE(rule_may_be_saved(kh, advance));
    advance.set(PREDKB::AUCETPK, 0);
    EXPECT_FALSE(rule_may_be_saved(kh, advance));
}

TEST_F(RuleEditing, ATaxDocumentRuleTakesAKindOfTheDirectionOfItsAmount) {
    Row rule = new_rule(kh);
    // A negative amount needs a kind starting with A, and B1 belongs to the other direction, so it
    // is replaced.
    rule.set(PREDKB::TYPPL, "D").set(PREDKB::CASPL, -1210).set(PREDKB::DDDPL, "B1");
    follow_direction(kh, rule);
    const QString purchase = rule[PREDKB::DDDPL];
    EXPECT_TRUE(purchase.startsWith("A")) << purchase.toStdString();
    follow_direction(kh, rule);
    EXPECT_EQ(rule[PREDKB::DDDPL], purchase) << "a kind of its direction stays";
    rule.set(PREDKB::CASPL, 1210);
    follow_direction(kh, rule);
    EXPECT_TRUE(rule[PREDKB::DDDPL].startsWith("B"));
    rule.set(PREDKB::TYPPL, "U").set(PREDKB::CASPL, -5).set(PREDKB::DDDPL, "B1");
    follow_direction(kh, rule);
    EXPECT_EQ(rule[PREDKB::DDDPL], "B1") << "a universal rule keeps what it holds";
}
}
}
