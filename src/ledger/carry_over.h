#pragma once

#include "platform/xbase/memory_rows.h"

#include <functional>

namespace vorn {

class Kh;
class Table;

/// The list of changes that the carry-over of unpaid invoices asks the user to confirm.
namespace XAKTFA {
inline constexpr auto AKCE = fields::text("AKCE", 20);
inline constexpr auto OBDFA = fields::number("OBDFA", 6);
inline constexpr auto SMEFA = fields::text("SMEFA", 1);
inline constexpr auto DRUFA = fields::text("DRUFA", 2);
inline constexpr auto SBOFA = fields::number("SBOFA", 10);
inline constexpr auto ZBYFA = fields::decimal("ZBYFA", 14, 2);
inline constexpr auto AD1FA = fields::text("AD1FA", 30);
}

/// Brings the invoices carried into this year's FAKTURY into line with the previous year's book as it stands now:
/// adds those missing here, removes those paid by the year end and corrects the remainders and VAT fields of changed
/// ones, keeping this year's payments.
namespace carry_over {

/// "Vše", "Jen odběratele", "Jen dodavatele".
enum class Side { All, Issued, Received };

/// What a comparison of the two books found. Rows are shaped like this year's FAKTURY.
struct Plan {
    std::vector<Row> added;              ///< The previous year's invoices missing here, in its record order.
    std::vector<RecordNumber> removed;   ///< Carried-over invoices here that are no longer open there.
    std::vector<RecordNumber> corrected; ///< Carried-over invoices here whose amounts or VAT fields changed there.
    std::vector<Row> candidates;         ///< The previous year's open invoices, to correct from.
    std::vector<QString> duplicates;     ///< "kind-number" of each invoice here matched by a second identity there.
    /// "kind-number" of each previous year's invoice missing among the carried-over ones whose identity the book holds
    /// all the same (as this year's own, or added just before): it is not added, for one identity is one invoice.
    std::vector<QString> held;

    bool empty() const { return added.empty() && removed.empty() && corrected.empty(); }
    /// One row per action, as the confirmation shows them.
    MemoryRows actions(const Table& book) const;
};

/// Compares the carried-over invoices of `book` (those before `first_period`) with the previous year's `previous`,
/// which is read as its own header has it.
Plan compare(const Table& book, const RowSet& previous, Side side, int first_period);

/// Writes the plan into `book`, open exclusively: additions and removals rewrite the whole book in one step, in the
/// order earlier carried-over invoices, the added ones, this year's own; corrections alone are one save. Before a
/// rewrite this year's own invoices are copied to `safety_copy`. Answers "kind-number" of each correction that was
/// not made because the invoice there no longer has the same period, kind or number.
std::vector<QString> apply(Table& book, const Plan& plan, int first_period, const QString& safety_copy);

enum class Outcome {
    NotStarted, ///< No folder of the previous year; nothing changed.
    NotOpened,  ///< A book could not be opened; the window closes.
    NoChanges,
    Declined,
    Done,
};

/// The whole update with its messages. FAKTURY stays open exclusively in the session afterwards. `confirm` shows the
/// actions and answers whether to carry them out.
Outcome aktualizuj(Kh& kh, Side side, const std::function<bool(const MemoryRows& actions)>& confirm);

}
}
