#pragma once

#include "platform/base/decimal.h"
#include "posting/unit_periods.h"

namespace vorn {

/// A bank account's opening balances of the year and its balances after its items of the year.
struct BankAccountBalance {
    Decimal opening;
    Decimal opening_currency;
    Decimal balance;
    Decimal currency_balance;
};

/// Recomputes an account's balances from an opening state: its items of the fiscal year, in record order, are added
/// to it under the lock of the bank items. Nothing is stored: the edited account takes the values, and they are saved
/// or discarded with it. Nothing when it was refused, which has been shown.
std::optional<BankAccountBalance> recalculate_bank_account(Kh& kh, const Row& account, OpeningBalance from);

}
