#pragma once

#include "cash/balances.h"
#include "posting/forms/balances_window.h"

namespace vorn {

/// The list of the desks' balances, with the count sheet of a desk.
extern const BalancesWindowPlan cash_balances_window;

/// The count sheet of the current desk of the list.
void fmvycetka(Kh& kh, const Balances& balances, const Row& desk);

}
