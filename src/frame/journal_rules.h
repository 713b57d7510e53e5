#pragma once

#include "platform/xbase/table.h"

namespace vorn {

/// The rules that every write of the journal keeps, by whatever path it comes: an operation whose debits less credits
/// the write changes balances after it, and a line with an amount that it writes has an account. A broken rule is a
/// Bug, and nothing of the write is stored. Lines without an operation, as older data have them, keep no rule. The
/// station checks every write of a journal with these.
void check_journal_writes(const TableWrites& writes);

}
