#pragma once

#include "posting/posting_dialogs.h"

namespace vorn {

/// Asks how much of a remainder is to be posted now: in crowns, or also in the document's currency. The answer has the
/// remainder's sign and is not limited by it.
std::optional<Amounts> fmccastka(Kh& kh, const PartRequest& request);

/// Asks how much of an invoice returns to the ledger, and against which account. Answers with the locks for the
/// posting, or with none after a cancel.
PostingLocks fmsaldoo(Kh& kh, LedgerReturn& request);

}
