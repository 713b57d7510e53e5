#pragma once

#include "platform/xbase/cursor.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/row.h"

#include <optional>

namespace vorn {

class Kh;

/// Where the cash desks or the bank accounts keep their own periods, and the firm's settings that say whether they do.
struct UnitPeriods {
    const TableDeclaration& units;
    Field<QString> code;
    Field<int> posting;
    Field<int> entry;
    // Of DOD.
    Field<bool> per_unit;
    Field<bool> separate_entry;
    Field<int> firm_posting;
    Field<int> firm_entry;
};

extern const UnitPeriods cash_periods;
extern const UnitPeriods bank_periods;

/// Where each desk or account stands in the firm's periods of its book. Periods only advance by closing; here they
/// are normalised, moved back a month, or lowered to each other.
namespace unit_periods {
/// Writes the periods of every unit as the firm keeps them: each unit its own, or all the firm's.
void normalise(Kh& kh, const UnitPeriods& plan);
/// The periods of a unit that is created or recalled: the firm's.
void start(Kh& kh, const UnitPeriods& plan, Row& unit);
/// The highest posting period of all units.
int highest(Kh& kh, const UnitPeriods& plan);
/// One month back, within the year, for a unit at the highest period. False when it may not move.
bool step_back(Kh& kh, const UnitPeriods& plan, Row& unit, int highest);
/// The entry period is never above the posting period after this.
void entry_to_posting(const UnitPeriods& plan, Row& unit);
/// Before a unit is saved: its entry period is never below its posting period.
void entry_not_below(const UnitPeriods& plan, Row& unit);
/// After a unit is saved: the firm's period of the book follows a unit's that is lower.
void lower_firm_period(Kh& kh, const UnitPeriods& plan, const Row& unit);
/// Applies one of the changes above to the unit being edited in `list`, which takes only the periods that moved.
void change(Cursor& list, const UnitPeriods& plan, const std::function<void(Row&)>& change);
}

enum class OpeningBalance {
    PreviousYear, ///< The unit's closing balance in the previous year's data.
    Typed,        ///< The balance that the user typed for the unit.
};

/// Asks where an opening balance comes from: the previous year, or the balance that the user typed under the caption
/// named in `typed`. Nothing, after telling the user, when he leaves the balance as it is (`kept`).
std::optional<OpeningBalance> ask_opening_balance(Kh& kh, const QString& typed, const QString& kept);

/// The unit of that code in the previous year's data, which the firm's settings name the folder of. Nothing, after
/// telling the user, when the folder is not named, cannot be read or lacks the unit.
std::optional<Row> previous_year_unit(Kh& kh, const UnitPeriods& plan, const QString& code, const QString& not_found);

}
