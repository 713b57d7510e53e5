#pragma once

#include "cash/cash_entry.h"
#include "ui/controls/containers.h"

namespace vorn {

/// The part of the cash entry window that belongs to some types of document.
class EntryPage : public Declared<EntryPage, Stack> {
public:
    /// Called for a fresh document and after a change of the type.
    virtual void show_document() {}
    /// Where typing begins.
    virtual void focus_first() = 0;
    /// Where the user goes on who decided not to abandon the document.
    virtual void focus_amount() { focus_first(); }

protected:
    EntryPage(Kh& kh, CashEntry& entry) : kh_(kh), entry_(entry) { growth_ = Qt::Horizontal | Qt::Vertical; }

    Kh& kh_;
    CashEntry& entry_;
};

/// The page of a bulk receipt.
EntryPage& bulk_receipt_page(Kh& kh, CashEntry& entry);
/// The page of a summary expense.
EntryPage& summary_expense_page(Kh& kh, CashEntry& entry);

}
