#pragma once

#include "platform/base/date.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// The columns that the list of open invoices adds to those of FAKTURY.
namespace XFAKT {
inline constexpr auto PRECN = fields::long_number("PRECN", 10);  ///< The record of the invoice in FAKTURY.
inline constexpr auto XZBYFA = fields::decimal("XZBYFA", 16, 2); ///< Still open, in the invoice's currency.
inline constexpr auto XCASFA = fields::decimal("XCASFA", 16, 2); ///< The invoice amount, in its currency.
inline constexpr auto KONTO = fields::text("KONTO", 15);         ///< The ledger account, with the centre if kept.
}

/// Which open invoices to list, and where to move them.
struct RepostingChoice {
    Date datum1 = Date(2010, 1, 1);
    Date datum2;
    int ucet1 = 0; ///< Only the invoices kept on this account; 0 for all.
    int ucet2 = 0; ///< The new account.
};

/// Every open issued invoice, whatever its due date and account: the list that the window opens with.
MemoryRows open_issued_invoices(Kh& kh);
/// Every open invoice of the book, received and issued, in the stored order.
MemoryRows every_open_invoice(Kh& kh);
/// The listed amounts of an open invoice, in its own currency, and its ledger account with the centre where they are
/// kept.
Row& fill_listed(Kh& kh, Row& listed, const Row& invoice);
/// The open invoices of both sides due within the range (on its first day when the range is reversed) and, when an
/// account is chosen, kept on it. In the stored order.
MemoryRows open_invoices_due(Kh& kh, const RepostingChoice& choice);

enum class Reposting {
    Locked,      ///< The books were in use; nothing was written.
    NoInvoice,   ///< No invoice was chosen.
    BadAccount,  ///< The new account is none, unknown or the one listed.
    Gone,        ///< The invoice is no longer in the book.
    SameAccount, ///< The invoice is already kept on the new account.
    Done,
};

/// Moves the open balance of the listed invoice from its ledger account to `ucet2`, under the posting locks: one
/// operation with a line off the old account and one onto the new, and the invoice is kept on the new account from now
/// on. Each refusal is told to the user.
Reposting preuctovat(Kh& kh, const std::optional<Row>& listed, const RepostingChoice& choice);

}
