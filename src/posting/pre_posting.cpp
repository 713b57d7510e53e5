#include "posting/pre_posting.h"

#include "dictionary/dandok.h"
#include "dictionary/platby.h"
#include "dictionary/predkb.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "posting/document.h"
#include "posting/hlaknif.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"
#include "posting/stored_rows.h"

namespace vorn {

PrePostingRules::PrePostingRules(Kh& kh) : kh_(kh) {
    kh.table(PREDKB::table).scan([&](const Row& rule) {
        by_account_[rule[PREDKB::UCETPK].trimmed()].push_back(int(rules_.size()));
        rules_.push_back(rule);
    });
}

bool PrePostingRules::is_applicable(const Row& rule) {
    return !rule[PREDKB::UCETPK].trimmed().isEmpty() || rule[PREDKB::VSPK] != 0;
}

const Row* PrePostingRules::fitting(const Row& item) const {
    if (item[PLATBY::ZBYPL] != item[PLATBY::CASPL] || item[PLATBY::ZRUPL])
        return nullptr;
    const auto found = by_account_.find(item[PLATBY::UCTPL].trimmed());
    if (found == by_account_.end())
        return nullptr;
    for (const int index : found->second) {
        const Row& rule = rules_[index];
        const auto any_or = [](const auto& wanted, const auto& given) { return wanted == 0 || wanted == given; };
        if (is_applicable(rule) && any_or(rule[PREDKB::KSPK], item[PLATBY::KONPL]) &&
            any_or(rule[PREDKB::VSPK], item[PLATBY::CISPL]) && any_or(rule[PREDKB::SPPK], item[PLATBY::SPEPL]) &&
            any_or(rule[PREDKB::CASPL], item[PLATBY::CASPL]))
            return &rule;
    }
    return nullptr;
}

bool PrePostingRules::post(const PostingLocks& locks, const QString& item_id, const Row& rule) const {
    using namespace PLATBY;
    Transaction transaction(kh_.session());
    Table& items = kh_.table(PLATBY::table);
    Row item = lock_for_update(items, ID, item_id);
    const auto account = kh_.table(UCTYB::table).find(UCTYB::DRUUC, item[BANPL]);
    if (!account)
        return false;

    item.set(CFMPL, rule[PREDKB::CFMPL]);
    const bool tax_document = rule[PREDKB::TYPPL] == payment_type::tax_document && rule[PREDKB::CASPL] != 0;
    if (tax_document) {
        item.set(TYPPL, payment_type::tax_document)
            .set(DDDPL, rule[PREDKB::DDDPL])
            .set(CASPL0, rule[PREDKB::CASPL0])
            .set(CASPL1, rule[PREDKB::CASPL1])
            .set(CASPL2, rule[PREDKB::CASPL2])
            .set(DANPL1, rule[PREDKB::DANPL1])
            .set(DANPL2, rule[PREDKB::DANPL2])
            .set(ZALPL, rule[PREDKB::ZALPL]);
    } else {
        item.set(TYPPL, payment_type::universal);
    }

    Operation operation = new_operation(kh_, item, bank_book.operation_name, item[OBDPL]);
    operation.pozn = item[ADRPL];
    Hlaknif journal(kh_, locks, operation);
    const Assignment own{item[ANUPL], item[STRPL]};
    const Assignment advance{rule[PREDKB::UCT_ZAL], rule[PREDKB::STRPK]};
    const Assignment balance{rule[PREDKB::AUCETPK], rule[PREDKB::STRPK], rule[PREDKB::ZAKPK]};
    const Decimal amount = item[CASPL];
    const Decimal reduced = tax_document ? item[DANPL1] : Decimal();
    const Decimal basic = tax_document ? item[DANPL2] : Decimal();
    const Decimal outside_vat = tax_document ? item[ZALPL] : Decimal();
    const Row& accounts = *account;
    if (amount > 0) {
        journal.uloz(own, amount, 0);
        journal.uloz({accounts[UCTYB::UD1PLP], item[STRPL]}, 0, reduced);
        journal.uloz({accounts[UCTYB::UD2PLP], item[STRPL]}, 0, basic);
        journal.uloz(advance, -outside_vat, 0);
        journal.uloz(balance, 0, journal.rozdil());
    } else {
        journal.uloz(own, 0, -amount);
        if (tax_document) {
            const auto kind = kh_.table(DANDOK::table).find(DANDOK::DRUDD, item[DDDPL]);
            if (kind && (*kind)[DANDOK::VYP_DPH]) {
                journal.uloz({accounts[UCTYB::UD1PLP], item[STRPL]}, 0, reduced);
                journal.uloz({accounts[UCTYB::UD2PLP], item[STRPL]}, 0, basic);
            }
        }
        journal.uloz({accounts[UCTYB::UD1PLV], item[STRPL]}, reduced, 0);
        journal.uloz({accounts[UCTYB::UD2PLV], item[STRPL]}, basic, 0);
        journal.uloz(advance, 0, -outside_vat);
        journal.uloz(balance, -journal.rozdil(), 0);
    }

    items.update(item.set(ZBYPL, 0).set(ZBYPLM, 0).set(ZRUPL, true).set(FAKPL, 0).set(DRFPL, document_type::write_off));
    announce_after(kh_, transaction, item_id);
    transaction.commit();
    return true;
}

}
