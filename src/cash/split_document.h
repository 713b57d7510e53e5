#pragma once

#include "cash/cash_lines.h"

/// A split document: its head moves the desk's balance and is never posted; its parts are, one by one.
namespace vorn {

/// Stores a new head and its lines, pairing and posting those that can be. All or nothing.
bool uloz_rozepsany(Kh& kh, const PostingLocks& locks, Pokladna& head, const RowSet& lines);
/// The books that such a save writes.
Books books_of_split(const RowSet& lines);

/// The parts of a stored head as lines, in their order. These have an ID.
MemoryRows stored_parts(Kh& kh, const Row& head);
/// Adds the lines without an ID to a stored head, and posts those with an account into the desk's current period.
/// All or nothing; a refusal has been shown.
bool add_parts(Kh& kh, Pokladna& head, const RowSet& lines);

/// The voucher of a split document that is not stored yet.
Voucher split_voucher(Kh& kh, const Row& head, const RowSet& lines);

}
