#pragma once

#include "generalledger/journal_book.h"

/// A locked journal row, and any row up to its book's locked period, cannot have its posting corrected.
/// Both actions are all or nothing, and answer false when another station is posting.
namespace vorn {

/// Locks the book's rows up to a period, which becomes its locked period.
bool lock_journal(Kh& kh, JournalBook book, int up_to);
/// Unlocks the book's rows from a period on, except the exported ones. The month before becomes its locked period.
bool unlock_journal(Kh& kh, JournalBook book, int from);

}
