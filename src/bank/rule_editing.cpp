/*
 * Prepares, checks and stores rows of PREDKB. A row starts in `new_rule`, `follow_direction`
 * adjusts it in memory, and `store_rule` writes it. `store_rule` does no checking of its own, so
 * `rule_may_be_saved` has to be called first.
 */
#include "bank/rule_editing.h"

#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/predkb.h"
#include "frame/detail_merge.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/kontrola.h"

namespace vorn::bank {

const SharedEditor bank_rule_editor("bank_rule");

Row new_rule(Kh& kh) {
    return kh.table(PREDKB::table).blank().set(PREDKB::TYPPL, payment_type::universal);
}

// Keeps the tax document kind on the side given by the sign of CASPL: 500 needs a sale kind, -500
// a purchase kind. A zero amount has no side, so the rule is left alone.
void follow_direction(Kh& kh, Row& rule) {
    if (rule[PREDKB::TYPPL] != payment_type::tax_document || rule[PREDKB::CASPL] == 0)
        return;
    const QString side = rule[PREDKB::CASPL] > 0 ? tax_side::sale : tax_side::purchase;
    Table& kinds = kh.table(DANDOK::table);
    const auto of_side = [&](const QString& code) {
        const auto kind = kinds.find(DANDOK::DRUDD, code);
        return kind && (*kind)[DANDOK::SMEDD] == side;
    };
    // A kind already on the right side is kept, so a user's choice is not overwritten by the
    // default.
    if (of_side(rule[PREDKB::DDDPL]))
        return;
    const QString usual = kh.dod()[side == tax_side::sale ? DOD::DEF_DDP : DOD::DEF_DDN];
    if (of_side(usual)) {
        rule.set(PREDKB::DDDPL, usual);
        return;
    }
    // Without a usable default the lowest DRUDD code of that side wins; if there is none, the kind
    // is emptied.
    std::vector<Row> listed = kinds.rows([&](const Row& kind) { return kind[DANDOK::SMEDD] == side; });
    std::ranges::stable_sort(listed, {}, [](const Row& kind) { return kind[DANDOK::DRUDD]; });
    rule.set(PREDKB::DDDPL, listed.empty() ? QString() : listed.front()[DANDOK::DRUDD]);
}

bool rule_may_be_saved(Kh& kh, const Row& rule) {
    Kontrola kontrola(kh);
    Assignment posting{rule[PREDKB::AUCETPK], rule[PREDKB::STRPK], rule[PREDKB::ZAKPK]};
    if (!kontrola.ok(posting))
        return kh.refuse(kontrola.hlaseni());
    // The advance account matters only for a tax document with a nonzero ZALPL, so otherwise it is
    // not checked.
    if (rule[PREDKB::TYPPL] == payment_type::tax_document && rule[PREDKB::ZALPL] != 0) {
        Assignment advance{rule[PREDKB::UCT_ZAL], rule[PREDKB::STRPK]};
        if (!kontrola.ok(advance))
            return kh.refuse(kontrola.hlaseni());
    }
    return true;
}

RuleSave store_rule(Kh& kh, Row& rule) {
    Table& rules = kh.table(PREDKB::table);
    // A number of zero or less marks a row not yet in the table, which is appended without
    // `save_row`.
    if (rule.number() <= 0) {
        rules.append(rule);
        return RuleSave::Stored;
    }
    switch (save_row(kh, bank_rule_editor, rules, rule, {}, kh.tx("Pravidlo"))) {
    case RowSave::Stored:
        return RuleSave::Stored;
    case RowSave::KeptTheirs:
        return RuleSave::KeptTheirs;
    case RowSave::Failed:
        break;
    }
    return RuleSave::Failed;
}

void remove_rule(Kh& kh, const Row& rule) {
    kh.table(PREDKB::table).remove(rule);
}

}
