/*
 * Matches bank items to the firm's rules and posts them. The rules are loaded once and indexed by
 * counter account; a match is then copied onto the item, turned into journal lines and written
 * together with the item's settled state in one transaction. Copying comes before proposing,
 * because the lines take their type and VAT from the item, not from the rule.
 */
#include "posting/pre_posting.h"

#include "dictionary/dandok.h"
#include "dictionary/platby.h"
#include "dictionary/predkb.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "posting/document.h"
#include "posting/doklad.h"
#include "posting/hlaknif.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"
#include "posting/stored_rows.h"

namespace vorn {

PrePostingRules::PrePostingRules(Kh& kh) : kh_(kh) {
    kh.table(PREDKB::table).scan([&](const Row& rule) {
        // The index is taken before the rule is appended, so it equals the position the rule is
        // about to get.
        by_account_[rule[PREDKB::UCETPK].trimmed()].push_back(int(rules_.size()));
        rules_.push_back(rule);
    });
}

bool PrePostingRules::is_applicable(const Row& rule) {
    return !rule[PREDKB::UCETPK].trimmed().isEmpty() || rule[PREDKB::VSPK] != 0;
}

const Row* PrePostingRules::fitting(const Row& item) const {
    // A remainder below the whole amount means that part of the item is already used.
    if (item[PLATBY::ZBYPL] != item[PLATBY::CASPL] || item[PLATBY::ZRUPL])
        return nullptr;
    // A rule with a blank account is stored under the blank key, so it is tried only for items
    // that have no counter account themselves.
    const auto found = by_account_.find(item[PLATBY::UCTPL].trimmed());
    if (found == by_account_.end())
        return nullptr;
    for (const int index : found->second) {
        const Row& rule = rules_[index];
        // Zero in a rule matches anything: a rule with VSPK 123 and the other three fields 0 fits
        // each item of its account with CISPL 123, whatever the amount. The pointer returned leads
        // into `rules_`, so it must not outlive this object.
        const auto any_or = [](const auto& wanted, const auto& given) { return wanted == 0 || wanted == given; };
        if (is_applicable(rule) && any_or(rule[PREDKB::KSPK], item[PLATBY::KONPL]) &&
            any_or(rule[PREDKB::VSPK], item[PLATBY::CISPL]) && any_or(rule[PREDKB::SPPK], item[PLATBY::SPEPL]) &&
            any_or(rule[PREDKB::CASPL], item[PLATBY::CASPL]))
            return &rule;
    }
    return nullptr;
}

void PrePostingRules::give_to(Row& item, const Row& rule) {
    using namespace PLATBY;
    item.set(CFMPL, rule[PREDKB::CFMPL]);
    // The breakdown is copied as it stands, not scaled to the item, so a rule without an amount of
    // its own makes the item universal.
    const bool tax_document = rule[PREDKB::TYPPL] == payment_type::tax_document && rule[PREDKB::CASPL] != 0;
    item.set(TYPPL, tax_document ? payment_type::tax_document : payment_type::universal)
        .set(DDDPL, tax_document ? rule[PREDKB::DDDPL] : QString());
    // Other types get zeros, which clears any breakdown the item carried before.
    for (const auto& [to, from] : {std::pair{CASPL0, PREDKB::CASPL0},
                                   {CASPL1, PREDKB::CASPL1},
                                   {CASPL2, PREDKB::CASPL2},
                                   {DANPL1, PREDKB::DANPL1},
                                   {DANPL2, PREDKB::DANPL2},
                                   {ZALPL, PREDKB::ZALPL}})
        item.set(to, tax_document ? rule[from] : Decimal());
}

bool PrePostingRules::propose(Kh& kh, const Row& item, const Row& rule, const Decimal& amount, Doklad& lines) {
    using namespace PLATBY;
    const auto account = kh.table(UCTYB::table).find(UCTYB::DRUUC, item[BANPL]);
    if (!account)
        return false;
    lines.zap();
    const Row& accounts = *account;
    const bool tax_document = item[TYPPL] == payment_type::tax_document;
    const Assignment own{item[ANUPL], item[STRPL]};
    const Assignment advance{rule[PREDKB::UCT_ZAL], rule[PREDKB::STRPK]};
    const Assignment balance{rule[PREDKB::AUCETPK], rule[PREDKB::STRPK], rule[PREDKB::ZAKPK]};
    const Decimal reduced = tax_document ? item[DANPL1] : Decimal();
    const Decimal basic = tax_document ? item[DANPL2] : Decimal();
    const Decimal outside_vat = tax_document ? item[ZALPL] : Decimal();
    const auto vat = [&](const Field<int>& reduced_account, const Field<int>& basic_account, Side side) {
        lines.pridej_radek({accounts[reduced_account], item[STRPL]}, side, reduced);
        lines.pridej_radek({accounts[basic_account], item[STRPL]}, side, basic);
    };
    // An incoming 1210 with basic VAT 210 puts 1210 on MD and 210 on Dal, which leaves 1000 for
    // the rule's account. An advance of 100 is entered as -100 on MD and lowers that rest to 900.
    // The balance line must come last, since it takes the difference of the lines before it.
    if (amount > 0) {
        lines.pridej_radek(own, amount, 0);
        vat(UCTYB::UD1PLP, UCTYB::UD2PLP, Side::Dal);
        lines.pridej_radek(advance, -outside_vat, 0);
        lines.pridej_radek(balance, 0, lines.rozdil());
    } else {
        lines.pridej_radek(own, 0, -amount);
        if (tax_document) {
            // For a kind with VYP_DPH the same VAT is also entered on Dal, so the two VAT postings
            // cancel out and the balance line is not reduced by the tax.
            const auto kind = kh.table(DANDOK::table).find(DANDOK::DRUDD, item[DDDPL]);
            if (kind && (*kind)[DANDOK::VYP_DPH])
                vat(UCTYB::UD1PLP, UCTYB::UD2PLP, Side::Dal);
        }
        vat(UCTYB::UD1PLV, UCTYB::UD2PLV, Side::Md);
        lines.pridej_radek(advance, 0, -outside_vat);
        lines.pridej_radek(balance, -lines.rozdil(), 0);
    }
    return true;
}

bool PrePostingRules::post(const PostingLocks& locks, const QString& item_id, const Row& rule) const {
    using namespace PLATBY;
    Transaction transaction(kh_.session());
    Table& items = kh_.table(PLATBY::table);
    Row item = lock_for_update(items, ID, item_id);
    // Only the copy in memory changes here, so the early return below has written nothing to the
    // item.
    give_to(item, rule);
    Doklad lines(kh_);
    if (!propose(kh_, item, rule, item[CASPL], lines))
        return false;

    Operation operation = new_operation(kh_, item, bank_book.operation_name, item[OBDPL]);
    operation.pozn = item[ADRPL];
    Hlaknif(kh_, locks, operation).uloz(lines);

    // Besides clearing both remainders, this sets ZRUPL, which keeps `fitting` from matching the
    // item again.
    items.update(item.set(ZBYPL, 0).set(ZBYPLM, 0).set(ZRUPL, true).set(FAKPL, 0).set(DRFPL, document_type::write_off));
    announce_after(kh_, transaction, item_id);
    transaction.commit();
    return true;
}

}
