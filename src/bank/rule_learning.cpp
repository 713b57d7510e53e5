#include "bank/rule_learning.h"

#include "bank/rule_editing.h"
#include "dictionary/platby.h"
#include "dictionary/predkb.h"
#include "frame/kh.h"
#include "posting/banka.h"
#include "posting/document.h"
#include "posting/kinds.h"
#include "posting/pre_posting.h"

namespace vorn::bank {
namespace {

constexpr auto not_found = "Platba nebyla nalezena v souboru PLATBY.";

}

std::optional<Row> rule_from_item(Kh& kh, const QString& item_id) {
    using namespace PLATBY;
    const auto item = kh.table(PLATBY::table).find(ID, item_id);
    if (!item) {
        kh.refuse(kh.tx(not_found));
        return std::nullopt;
    }
    if ((*item)[ZRUPL]) {
        kh.refuse(kh.tx("Platba je již zaúčtovaná."));
        return std::nullopt;
    }
    Row rule = new_rule(kh);
    // The rule's fields are shorter than the item's; the texts are cut when the rule is stored.
    rule.set(PREDKB::UCETPK, (*item)[UCTPL])
        .set(PREDKB::NAZEVPK, (*item)[ADRPL])
        .set(PREDKB::KSPK, (*item)[KONPL])
        .set(PREDKB::VSPK, (*item)[CISPL])
        .set(PREDKB::SPPK, (*item)[SPEPL])
        .set(PREDKB::CASPL, (*item)[CASPL]);
    return rule;
}

bool learn_rule(Kh& kh, const QString& item_id, const Row& rule, Banka& item) {
    using namespace PLATBY;
    Table& items = kh.table(PLATBY::table);
    const auto stored = items.find(ID, item_id);
    if (!stored)
        return kh.refuse(kh.tx(not_found));
    const Lock lock = kh.rlock(items, stored->number());
    if (!lock)
        return false;
    // What was posted of the item before stays posted: the rule posts only the rest.
    const auto proposed = [&](Banka& into) {
        return into.nacti(item_id) &&
               PrePostingRules::propose(kh, into.row, rule, into.remainder().crowns, into.doklad);
    };
    // The rule is kept only together with what it gave the item, and only when it can post the item. The item that
    // the caller holds takes it only once that is stored.
    if (!save_and_tell(kh, "learn_rule", [&](Transaction& transaction) {
            Row added = rule;
            store_rule(kh, added);
            Row fresh = items.read(stored->number());
            PrePostingRules::give_to(fresh, rule);
            items.update(fresh);
            Banka given(kh);
            if (!given.nacti(item_id))
                return Verdict::refuses(kh.tx(not_found));
            if (!proposed(given))
                return Verdict::refuses(kh.tx(bank_book.unknown_unit_message));
            announce_after(kh, transaction, item_id);
            return Verdict::stores();
        }))
        return false;
    return proposed(item) || kh.refuse(kh.tx(not_found));
}

}
