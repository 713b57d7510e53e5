#pragma once

#include "generalledger/journal_book.h"

namespace vorn {

/// There must be at least one unit.
int lowest_period(const std::vector<Row>& units, const Field<int>& period);

/// Brings the periods of a book and of its units into line. Where each unit keeps its own, the book takes the lowest;
/// otherwise the units take the book's. An entry period never lies below its posting period, and the firm's overall
/// period is the lowest of the four books'.
void normalise_periods(Kh& kh, JournalBook book);

}
