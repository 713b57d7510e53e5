#pragma once

#include "cash/cash_lines.h"
#include "platform/xbase/cursor.h"

namespace vorn {

/// The items of a summary expense: the small bills of one employee. The list always has a row. Its current one is
/// edited in `line`, and changes reach it only by `accept`.
class SummaryExpense {
public:
    explicit SummaryExpense(Kh& kh);

    void clear();
    Decimal suma_s() const { return rows_.sum(DOKLPS::CASPOV); }

    /// Takes the list's current row into `line`.
    void doklps_nacti();
    /// Writes `line` and goes on to the next row; a new one repeats its type, partner and account. False, after a
    /// message, for a wrong account.
    bool accept();
    void go_up();
    void go_down();
    void insert();
    void remove();

    Voucher voucher(const Row& head) const;
    /// Stores one expense for each item with an amount.
    bool uloz(const Row& head) const;

    Cursor& list() { return list_; }
    Row line = blank_cash_line();

private:
    void go_to(RecordNumber number);

    Kh& kh_;
    MemoryRows rows_{DOKLPS::columns};
    Cursor list_{rows_};
    RecordNumber loaded_ = 0;
};

}
