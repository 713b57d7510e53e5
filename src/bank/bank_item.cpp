#include "bank/bank_item.h"

#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "posting/currency.h"
#include "posting/stored_rows.h"

namespace vorn {

using namespace PLATBY;

BankItem::BankItem(Kh& kh, QString id, bool correction)
    : banka(kh), kh_(kh), id_(std::move(id)), correction_(correction) {}

bool BankItem::nacti() {
    if (!banka.nacti(id_))
        return false;
    if (!is_foreign())
        banka.set(MENAPL, QString(crown_currency)).set(KURSPL, 1).set(ZBYPLM, banka[ZBYPL]);
    shown_ = {banka[CASPL], banka[CASPLM]};
    read_ = banka.row;
    return true;
}

void BankItem::amount_typed() {
    // What was typed replaced the amount already; the remainder is compared with the one before.
    const bool untouched = banka[ZBYPL] == shown_.crowns && banka[ZBYPLM] == shown_.currency;
    const Decimal typed = banka[CASPLM];
    banka.set(CASPL, is_foreign() ? mena_kc(kh_, typed, banka[MENAPL], banka[KURSPL]) : typed);
    // Of an item that nothing was posted or paired from yet, the whole amount stays to be posted.
    if (untouched)
        banka.set(ZBYPL, banka[CASPL]).set(ZBYPLM, banka[CASPLM]);
    shown_ = {banka[CASPL], banka[CASPLM]};
}

void BankItem::remainder_typed() {
    if (!is_foreign())
        banka.set(ZBYPL, banka[ZBYPLM]);
}

bool BankItem::uloz() {
    if (!correction_) {
        if (!banka.uloz_dph()) {
            shown_ = {banka[CASPL], banka[CASPLM]};
            return false;
        }
        kh_.oznam("Opravte si zaúčtování.");
        return true;
    }
    // What the user typed, before the store reads the item again.
    const bool posting_may_differ = banka.book().posting_may_differ(read_, banka.row);
    if (!store_correction())
        return false;
    if (posting_may_differ)
        kh_.oznam("Podkud se změnila částka platby nebo částky daní,#opravte si zaúčtování !");
    return true;
}

bool BankItem::store_correction() {
    banka.set(ZRUPL, banka[ZBYPL] == 0 && banka[ZBYPLM] == 0);
    if (!is_foreign())
        banka.set(CASPLM, banka[CASPL]).set(ZBYPLM, banka[ZBYPL]);
    // Where another station changed the same fields meanwhile, the user decides.
    bool followed = true;
    const bool stored = banka.store_stored({.follow = [&](const EditMerge&, const Row& before, Row& after) {
        rewrite_journal_texts(kh_, id_, after[ADRPL]);
        // The balance follows the amount from what was stored, which another station may have corrected meanwhile,
        // to what is stored now.
        const auto amount_of = [](const Row& item) {
            return Amounts{item[CASPL], item[CIZMPL] ? item[CASPLM] : item[CASPL]};
        };
        const Amounts was = amount_of(before);
        const Amounts is = amount_of(after);
        if (was == is)
            return Verdict::stores();
        Table& accounts = kh_.table(UCTYB::table);
        const auto account = accounts.find(UCTYB::DRUUC, after[BANPL]);
        followed = account.has_value();
        if (account) {
            Row row = lock_for_update(accounts, *account);
            row.add(UCTYB::ZUSTUC, is.crowns - was.crowns);
            if (row[UCTYB::CIZMUC])
                row.add(UCTYB::ZUSTMUC, is.currency - was.currency);
            else
                row.set(UCTYB::ZUSTMUC, row[UCTYB::ZUSTUC]);
            accounts.update(row);
        }
        return Verdict::stores();
    }});
    if (!stored) {
        // After "Ne" the window shows the item as the other station stored it, with the other edits.
        shown_ = {banka[CASPL], banka[CASPLM]};
        return false;
    }
    nacti();
    if (!followed)
        kh_.oznam("Opravte zůstatek v bance ručně !");
    return true;
}

void BankItem::rozparovat(const QString& invoice_id) {
    banka.rozparovat(invoice_id);
    nacti();
    kh_.row_changed(id_);
    kh_.row_changed(invoice_id);
}

}
