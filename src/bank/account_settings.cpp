/*
 * Works out a bank account's balance from an opening balance and the year's payments, and returns
 * the figures without storing them. The opening comes from the account's row or from the closing
 * balance of the previous year. The result is empty when the previous year's account is not found
 * or the locks are not obtained.
 */
#include "bank/account_settings.h"

#include "dictionary/dod.h"
#include "dictionary/platby.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "posting/zamkni_hkf.h"

namespace vorn {

std::optional<BankAccountBalance> recalculate_bank_account(Kh& kh, const Row& account, OpeningBalance from) {
    using namespace UCTYB;
    const QString code = account[DRUUC];
    const bool foreign = account[CIZMUC];
    BankAccountBalance result{account[POC_ROK], account[POC_ROKM]};
    if (from == OpeningBalance::PreviousYear) {
        const auto previous = previous_year_unit(kh, bank_periods, code, "Nenašel jsem účet v minulém roce.");
        if (!previous)
            return {};
        result.opening = (*previous)[ZUSTUC];
        // The previous year's own currency flag decides which closing balance is read, not this
        // year's.
        result.opening_currency = (*previous)[(*previous)[CIZMUC] ? ZUSTMUC : ZUSTUC];
    }
    // Held until the function returns, so it covers the whole summing of payments.
    const PostingLocks locks = zamkni_hkf(kh, {Book::Bank});
    if (!locks) {
        kh.stop(kh.tx("Zůstatky v bance nebyly přepočítány."));
        return {};
    }

    const Row dod = kh.dod();
    result.balance = result.opening;
    result.currency_balance = foreign ? result.opening_currency : result.opening;
    // Both ends of the year count: a payment dated on DOBDU1 or DOBDU2 is included.
    const auto in_year = [&](const Row& item) {
        return item[PLATBY::BANPL] == code && item[PLATBY::OBDPL] >= dod[DOD::DOBDU1] &&
               item[PLATBY::OBDPL] <= dod[DOD::DOBDU2];
    };
    for (const Row& item : kh.table(PLATBY::table).rows(in_year)) {
        result.balance += item[PLATBY::CASPL];
        result.currency_balance =
            item[PLATBY::CIZMPL] ? result.currency_balance + item[PLATBY::CASPLM] : result.balance;
    }
    // An account without a foreign currency reports the same figure twice, whatever the loop
    // added.
    if (!foreign)
        result.currency_balance = result.balance;
    return result;
}

}
