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
    return save_asking(kh_, [this] { return save(); });
}

bool BankItem::save() {
    if (!correction_) {
        if (!banka.settle_conflicts())
            return false;
        if (!banka.uloz_dph())
            return kh_.refuse(kh_.tx("Oprava nebyla uložena."));
        kh_.oznam("Opravte si zaúčtování.");
        return true;
    }
    if (!store_correction())
        return false;
    kh_.oznam("Podkud se změnila částka platby nebo částky daní,#opravte si zaúčtování !");
    return true;
}

bool BankItem::store_correction() {
    Table& items = kh_.table(PLATBY::table);
    const auto found = items.find(ID, id_);
    if (!found)
        return kh_.refuse(kh_.tx("Oprava nebyla uložena."));
    banka.set(ZRUPL, banka[ZBYPL] == 0 && banka[ZBYPLM] == 0);
    if (!is_foreign())
        banka.set(CASPLM, banka[CASPL]).set(ZBYPLM, banka[ZBYPL]);
    // Where another station changed the same fields meanwhile, the user decides.
    if (!banka.settle_conflicts()) {
        shown_ = {banka[CASPL], banka[CASPLM]};
        return false;
    }

    Transaction transaction(kh_.session());
    // The balance follows the amount from what is stored, which another station may have corrected meanwhile.
    const Row before = items.read(found->number());
    const Amounts opened{before[CASPL], before[CIZMPL] ? before[CASPLM] : before[CASPL]};
    if (!banka.uloz())
        return kh_.refuse(kh_.tx("Oprava nebyla uložena."));
    rewrite_journal_texts(kh_, id_, banka[ADRPL]);
    const Amounts now{banka[CASPL], banka[CASPLM]};
    const bool moved = now.crowns != opened.crowns || (is_foreign() && now.currency != opened.currency);
    bool followed = true;
    if (moved) {
        Table& accounts = kh_.table(UCTYB::table);
        const auto account = accounts.find(UCTYB::DRUUC, banka[BANPL]);
        followed = account.has_value();
        if (account) {
            Row row = lock_for_update(accounts, *account);
            row.add(UCTYB::ZUSTUC, now.crowns - opened.crowns);
            if (row[UCTYB::CIZMUC])
                row.add(UCTYB::ZUSTMUC, now.currency - opened.currency);
            else
                row.set(UCTYB::ZUSTMUC, row[UCTYB::ZUSTUC]);
            accounts.update(row);
        }
    }
    transaction.commit();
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
