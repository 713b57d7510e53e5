#pragma once

#include "platform/xbase/memory_rows.h"
#include "platform/xbase/row_set.h"

namespace vorn {

class Kh;

/// Which booked invoices a browser lists: those of one side, all of them or only those still waiting to be posted.
struct BrowserMode {
    QString side;
    bool unposted = false;

    bool is_received() const;
    /// Whether a row of FAKTURY belongs to the list.
    bool admits(const Row& invoice) const;
    /// The heading of the list's print, before the name of the filter.
    QString napis() const;
    /// The key of the user's filters and the name of the saved column layout.
    QString filter_key() const;
    QString layout_name() const;
    /// Why the browser does not open, or nothing when it may.
    std::optional<QString> refusal(Kh& kh) const;
};

/// Whether the user may change the invoices of the side, or only view and print them.
bool may_change_invoices(Kh& kh, const QString& side);

/// The codes of the receivable blocks, with one blank first unless a block has the empty code.
QStringList block_codes(Kh& kh);

/// Posts an invoice that was booked unposted: the user corrects the proposed lines, and they are written under the
/// posting locks. An invoice that was posted meanwhile, here or at another station, is left as it is.
bool post_waiting(Kh& kh, const QString& invoice_id);

/// Gives an issued invoice a receivable block under its record lock.
bool set_block(Kh& kh, const QString& invoice_id, const QString& block);

/// What the ledger menu of an invoice offers, from the book's values now.
struct LedgerChoices {
    bool write_off = false;
    bool give_back = false;
};
LedgerChoices ledger_choices(const Row& invoice);

/// The invoices of the book that meet the list's condition, in record order, with their record numbers in PRECN.
MemoryRows listed_for_print(Kh& kh, const RowFilter& condition);

}
