#pragma once

#include "ledger/chain_files.h"
#include "posting/kontrola.h"
#include "posting/zamkni_hkf.h"

namespace vorn {

/// A chain's file matched against the book: what the summary shows and the user may change before anything is posted.
struct BulkSettlement {
    /// The paid amounts of issued invoices, less those of received ones. The discount is not part of it.
    Decimal rozdil() const { return celkem_o - celkem_d; }

    MemoryRows rows{XFA_AHOLD::columns};
    QString path;
    Decimal celkem_o;
    Decimal celkem_d;
    int nalezeno = 0;
    int preplac = 0;
    int nenalezeno = 0;

    Assignment counter;  ///< Takes the amounts paid.
    Assignment discount; ///< Takes the payers' discounts.
    QString sparzn;
    Date datum;
};

/// Finds the invoice of every row and proposes the firm's accounts. A row finds, among the invoices of its side with
/// its variable symbol, the first one still open, one in crowns before one in a foreign currency, else the first one
/// stored; a row without a symbol finds none.
BulkSettlement prepare_bulk_settlement(Kh& kh, ChainFileContent content, const Date& datum);

/// Checks the accounts that the settlement will post to: the counter account, the discount account when a row has a
/// discount, and the firm's rounding account when the tolerance may leave a difference. False after telling the user.
bool check_bulk_accounts(Kh& kh, BulkSettlement& settlement);

/// Books every found invoice off by what its row settles, under the locks that the summary took. A remainder within
/// the firm's tolerance of automatic pairing is taken whole, the difference going to rounding. Each row is a save of
/// its own. Gives the invoices it settled, in the order of the rows.
QStringList post_bulk_settlement(Kh& kh, const PostingLocks& locks, const BulkSettlement& settlement);

/// Renames the settled file so that its extension is ".BAK", replacing an older one. A file already named so, or one
/// that cannot be renamed, keeps its name, and the user is told why.
bool rename_settled_file(Kh& kh, const QString& path);

}
