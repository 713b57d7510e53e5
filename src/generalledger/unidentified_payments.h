#pragma once

#include "generalledger/journal_book.h"
#include "posting/zamkni_hkf.h"

/// When a period of the cash or the bank book is closed, whatever is still unposted of a document goes to the unit's
/// account of unidentified payments, so that the general ledger shows the unit's whole balance. A later posting of that
/// remainder is made against this account.
namespace vorn {

/// The unit's documents before a period that are not fully posted and have not been through a closing.
std::vector<Row> unidentified_payments(Kh& kh, JournalBook book, const QString& unit, int before_period);
/// Whether the unit names an account for each of these remainders.
bool has_accounts_for(JournalBook book, const Row& unit, const std::vector<Row>& payments);
void post_as_unidentified(Kh& kh, const PostingLocks& locks, JournalBook book, const Row& unit, Row payment);

}
