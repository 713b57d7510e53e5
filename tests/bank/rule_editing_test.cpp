#include "bank/rule_editing.h"

#include "dictionary/predkb.h"
#include "support/posting_fixture.h"

namespace vorn::bank {
namespace {

using RuleEditing = PostingTest;

TEST_F(RuleEditing, ARuleWithAnAdvanceIsSavedOnlyWithAnAdvanceAccount) {
    Row advance = new_rule(kh);
    advance.set(PREDKB::AUCETPK, 66800).set(PREDKB::TYPPL, "D").set(PREDKB::ZALPL, 100);
    EXPECT_FALSE(rule_may_be_saved(kh, advance));
    EXPECT_TRUE(prompts.has_shown("Neexistující účet"));
    advance.set(PREDKB::UCT_ZAL, 32400);
    EXPECT_TRUE(rule_may_be_saved(kh, advance));
    advance.set(PREDKB::AUCETPK, 0);
    EXPECT_FALSE(rule_may_be_saved(kh, advance));
}

}
}
