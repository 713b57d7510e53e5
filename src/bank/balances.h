#pragma once

#include "posting/balances.h"

/// The field that the list of balances adds to those of UCTYB.
namespace vorn::UCTYB1 {
inline constexpr auto TX_UCET = fields::text("TX_UCET", 30); ///< the account's number at the bank
}

namespace vorn {

/// The list of the bank accounts' balances also shows each account's number at the bank.
extern const BalancesBook bank_balances;

/// "35-678/0300": the prefix, the number with an older suffix, and the bank's code. Empty for an account without a
/// number.
QString bank_account_number(const Row& account);

}
