#include "bank/rule_editing.h"

#include "dictionary/predkb.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/kontrola.h"

namespace vorn::bank {

Row new_rule(Kh& kh) {
    return kh.table(PREDKB::table).blank().set(PREDKB::TYPPL, payment_type::universal);
}

bool rule_may_be_saved(Kh& kh, const Row& rule) {
    Kontrola kontrola(kh);
    Assignment posting{rule[PREDKB::AUCETPK], rule[PREDKB::STRPK], rule[PREDKB::ZAKPK]};
    if (!kontrola.ok(posting))
        return kh.refuse(kontrola.hlaseni());
    if (rule[PREDKB::TYPPL] == payment_type::tax_document && rule[PREDKB::ZALPL] != 0) {
        Assignment advance{rule[PREDKB::UCT_ZAL], rule[PREDKB::STRPK]};
        if (!kontrola.ok(advance))
            return kh.refuse(kontrola.hlaseni());
    }
    return true;
}

void store_rule(Kh& kh, Row rule) {
    Table& rules = kh.table(PREDKB::table);
    if (rule.number() > 0)
        rules.update(rule);
    else
        rules.append(rule);
}

void remove_rule(Kh& kh, const Row& rule) {
    kh.table(PREDKB::table).remove(rule);
}

}
