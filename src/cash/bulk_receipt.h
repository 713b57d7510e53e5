#pragma once

#include "cash/cash_lines.h"
#include "platform/xbase/cursor.h"

namespace vorn {

/// The list of a bulk receipt: issued invoices and the cash that a driver brought for each. It always has a row, and
/// works on the current one.
class BulkReceipt {
public:
    explicit BulkReceipt(Kh& kh);

    void clear();
    Decimal suma_h() const { return rows_.sum(DOKLPH::UHRADA); }

    /// The invoice number was typed: fills the row from the open issued invoice that has it, the one in crowns where
    /// there is one. One in a foreign currency alone is refused in words, and leaves the row empty.
    void nactifakt();
    /// The customer was typed: a partner's number becomes the name.
    void take_customer();
    /// Adds a blank row unless one follows the current row.
    void extend();
    void insert();
    void remove();

    Voucher voucher(const Row& head) const;
    /// Stores one receipt for each paid row. When another station paid some of the invoices since their rows were
    /// filled in, the user is asked first. Every invoice is read again under the locks, in its own currency: one paid
    /// in part, before the question or during it, is then paid what it still has open, and the user is told what that
    /// leaves on its receipt.
    bool uloz(const Row& head) const;

    Cursor& list() { return list_; }

private:
    std::vector<Row> paid_rows() const;
    void forget_other_invoice(Row row);
    void go_to(RecordNumber number);

    Kh& kh_;
    MemoryRows rows_{DOKLPH::columns};
    Cursor list_{rows_};
};

}
