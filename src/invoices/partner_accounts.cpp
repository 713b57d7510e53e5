/*
 * Reads a partner's accounts into an array and writes a single one back under a record lock, with
 * one list of fields giving the places for both.
 */
#include "invoices/partner_accounts.h"

#include "dictionary/afm.h"
#include "frame/kh.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

// The order is the place number that callers pass, so it must not change.
const std::array<Field<QString>, 6> account_fields{AFM::FUCT,  AFM::FUCT2, AFM::FUCT3,
                                                   AFM::FUCT4, AFM::FUCT5, AFM::FUCT6};

}

PartnerAccounts partner_accounts(const Row& partner) {
    PartnerAccounts accounts;
    for (size_t place = 0; place < accounts.size(); ++place)
        accounts[place] = partner[account_fields[place]];
    return accounts;
}

// The caller must keep place within 0 to 5, as it indexes account_fields directly.
bool store_partner_account(Kh& kh, qint64 partner, int place, const QString& account) {
    Table& partners = kh.table(AFM::table);
    const auto found = partners.find(AFM::FCIS, partner);
    if (!found)
        return false;
    Transaction transaction(kh.session());
    Row locked = lock_for_update(partners, *found);
    partners.update(locked.set(account_fields[size_t(place)], account));
    transaction.commit();
    return true;
}

}
