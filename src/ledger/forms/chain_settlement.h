#pragma once

#include "platform/base/date.h"

#include <QStringList>

namespace vorn {

class Kh;
struct BulkSettlement;
class PostingLocks;

/// The summary of a chain's file before it is booked off: totals, counts and the rows found, with the accounts, the
/// pairing mark and the date to post by. Confirmed, it holds the locks under which the caller posts.
PostingLocks fmuctfas_h(Kh& kh, BulkSettlement& settlement);

/// The import of the write-off window: asks which chain's file to read, reads it, shows its summary and books off the
/// invoices it names, then renames the file. `datum` is the date proposed, and afterwards the date confirmed. Gives the
/// invoices settled, for the window to refresh.
QStringList import_chain_settlement(Kh& kh, Date& datum);

}
