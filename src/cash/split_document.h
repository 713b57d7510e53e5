#pragma once

#include "cash/cash_lines.h"

/// A split document: its head moves the desk's balance and is never posted; its parts are, one by one.
namespace vorn {

/// What the invoices paid by the lines had open when each line's invoice was chosen.
ChosenRemainders chosen_in_split(const RowSet& lines);
/// Inside the caller's transaction, stores a new head and its lines, pairing and posting those that can be. All or
/// nothing. An invoice that another station paid since its line chose it, as `chosen` tells, is paid no more than it
/// has open, and what that leaves on the lines goes into `left`, to be told once they are stored.
Verdict zapsat_rozepsany(Kh& kh, const PostingLocks& locks, Transaction& transaction, Pokladna& head,
                         const RowSet& lines, ChosenRemainders chosen, QStringList& left);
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
