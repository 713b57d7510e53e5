#pragma once

#include "platform/base/decimal.h"

#include <optional>

namespace vorn {

class Kh;
class Row;

/// Where each desk stands in the firm's cash periods. Periods only advance by closing; here they are normalised,
/// moved back a month, or lowered to each other.
namespace desk_periods {
/// Writes the periods of every desk as the firm keeps them: each desk its own, or all the firm's.
void normalise(Kh& kh);
/// The periods of a desk that is created or recalled: the firm's.
void start(Kh& kh, Row& desk);
/// The highest posting period of all desks.
int highest(Kh& kh);
/// One month back, within the year, for a desk at the highest period. False when it may not move.
bool step_back(Kh& kh, Row& desk, int highest);
/// The entry period is never above the posting period after this.
void entry_to_posting(Row& desk);
/// Before a desk is saved: its entry period is never below its posting period.
void entry_not_below(Row& desk);
/// After a desk is saved: the firm's cash period follows a desk's that is lower.
void lower_firm_period(Kh& kh, const Row& desk);
}

enum class OpeningBalance {
    PreviousYear, ///< The desk's closing balance in the previous year's data.
    Typed,        ///< The balance that the desk has now.
};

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
