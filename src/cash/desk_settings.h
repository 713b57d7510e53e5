#pragma once

#include "platform/base/decimal.h"
#include "posting/unit_periods.h"

#include <optional>

namespace vorn {

class Kh;
class Row;

/// A desk's balances after its book was recalculated, and how many documents left it below zero on the way.
struct DeskBalance {
    Decimal balance;
    Decimal currency_balance;
    int negative = 0;
};

/// Recomputes the balance before each document of the desk in the fiscal year, in record order, from an opening
/// balance, and stores the desk's closing balance with them, under the lock of the cash book. Parts of a split document
/// carry no balance. Nothing when it was refused, which has been shown.
std::optional<DeskBalance> recalculate_desk(Kh& kh, const Row& desk, OpeningBalance from);

}
