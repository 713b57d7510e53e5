#pragma once

#include "platform/base/date.h"
#include "platform/xbase/memory_rows.h"

#include <set>

namespace vorn {

class Kh;

/// The blocks of doubtful receivables for their tax treatment.
enum ReceivableBlock {
    Unqualified = 0,
    Insolvency = 10,
    Small = 20,
    UnsuedOverdue = 30,
    Sued = 40, ///< 40 to 45 by the months overdue.
};

/// Whole months by which a due date lies before the day, at most 240: counted back by years, then by months, with
/// each step from the date the last one reached.
int mesice_po(Date day, Date due);
/// "Insolv. řízení (§ 8)" and the like; another number gives "TYP: " and the number.
QString vrat_blok(int block);

/// The issued invoices of the ledger sorted into the blocks as at the day, ordered by block and due date. `groups`
/// holds the chosen block groups: 0, 10, 20, 30 and 40 (for 40 to 45).
MemoryRows receivable_blocks(Kh& kh, Date day, const std::set<int>& groups);
/// Prints them, or writes them into a spreadsheet file.
bool tiskni_bloky(Kh& kh, Date day, const std::set<int>& groups, const QString& file);

}
