#pragma once

#include "cash/cash_lines.h"
#include "platform/xbase/cursor.h"

namespace vorn {

/// Edits the lines of a split document, one at a time. What is typed into `line` reaches the list only by `accept`.
/// Lines of parts that are already stored can only be looked at.
class SplitEditor {
public:
    /// The number of a line has three digits.
    static constexpr int most_lines = 999;

    /// Starts on the first line; on a new one when there is none, or when the head is stored.
    SplitEditor(Kh& kh, Pokladna& head, MemoryRows& lines);

    /// Receipts less expenses of all lines, in the desk's currency.
    Decimal suma_r() const;
    bool is_new() const { return loaded_ == 0; }
    bool may_change() const { return line[DOKLPR::ID].isEmpty(); }

    /// Takes the list's current row into `line`; without one, starts a new line.
    void load_current();
    void go_up();
    void go_down();
    void insert();
    void remove();
    /// False, after a message, for a line without an amount or with a wrong account.
    bool accept();

    /// The variable symbol was typed: a payment of an invoice takes the open invoice's partner and remainder, of the
    /// one in the desk's currency where invoices of several currencies have the number.
    void take_invoice();
    /// The receipt or the expense was typed, and clears the other one.
    void take_amount(const Field<Decimal>& typed);
    /// Brings a head that is not stored yet to the sum of the lines, asking when it has an amount of its own.
    void correct_head();

    Row line = blank_cash_line();
    Cursor list;

private:
    void load(RecordNumber number);
    void start_new_line();
    void renumber();

    Kh& kh_;
    Pokladna& head_;
    MemoryRows& lines_;
    RecordNumber loaded_ = 0;
    /// The line whose type, partner and description the next new one repeats.
    Row remembered_ = blank_cash_line();
};

}
