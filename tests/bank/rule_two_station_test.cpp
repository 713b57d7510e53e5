/*
 * Runs the shared two-station cases on the rules for posting bank movements and adds a case of a
 * rule deleted between opening and saving. RuleEdit plays the dialog: it keeps the row as read
 * when opened, and save() hands that row to store_rule, which has to notice what another station
 * did since. RuleCases makes, opens, rereads and deletes rules by record number, passed around as
 * text.
 */
#include "bank/rule_editing.h"
#include "dictionary/predkb.h"
#include "support/posting_fixture.h"
#include "support/two_station_cases.h"

namespace vorn::bank {
namespace {

using namespace PREDKB;

/// A rule of posting bank movements as its dialog edits it: its description and the account it matches.
class RuleEdit : public StationEdit {
public:
    RuleEdit(Kh& kh, RecordNumber number) : kh_(kh), rule_(kh.table(PREDKB::table).read(number)) {}

    QString field(int which) const override { return rule_[which == 0 ? NAZEVPK : UCETPK].trimmed(); }
    void set_field(int which, const QString& value) override { rule_.set(which == 0 ? NAZEVPK : UCETPK, value); }
    bool save() override { return store_rule(kh_, rule_) == RuleSave::Stored; }

private:
    Kh& kh_;
    Row rule_;
};

struct RuleCases : TwoStationCases<PostingTest> {
    QString make() override {
        Row rule = new_rule(kh);
        EXPECT_EQ(store_rule(kh, rule.set(NAZEVPK, "a").set(UCETPK, "b").set(AUCETPK, 51800)), RuleSave::Stored);
        // A new rule is appended as the last record and records count from 1, so the count just
        // after storing is its number: the first rule of an empty table gets the id 1.
        return QString::number(kh.table(PREDKB::table).record_count());
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<RuleEdit>(at, id.toInt());
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        const Row rule = at.table(PREDKB::table).read(id.toInt());
        return {{rule[NAZEVPK].trimmed(), rule[UCETPK].trimmed()}, {}};
    }
    /// Deleted as the list of rules deletes one.
    void remove(Kh& at, const QString& id) override { remove_rule(at, at.table(PREDKB::table).read(id.toInt())); }
};

TEST_P(RuleCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(bank_rule, RuleCases, false);

TEST_F(RuleCases, ARuleRemovedMeanwhileIsToldAndNothingIsWritten) {
    const QString id = make();
    RuleEdit here(kh, id.toInt());
    remove(second_station()->kh, id);
    here.set_field(0, "Z");
    EXPECT_FALSE(here.save());
    EXPECT_EQ(prompts.last_text(),
              "Pravidlo mezitím odstranila jiná stanice.\nNic nebylo uloženo; vaše úpravy zůstaly v okně.");
    // A deleted record can still be read by its number, so the test sees both the mark of deletion
    // and the old description "a" that the refused save must not overwrite.
    const Row stored = kh.table(PREDKB::table).read(id.toInt());
    EXPECT_TRUE(stored.is_deleted());
    EXPECT_EQ(stored[NAZEVPK].trimmed(), "a");
}

}
}
