#pragma once

#include "platform/base/error.h"
#include "platform/xbase/table.h"

namespace vorn {

/// A write that breaks a rule of the journal. Where the program made the lines, that is a fault of the program; where
/// it carries the lines of other books, as from an older year, those books break the rule.
class JournalRuleBroken : public Bug {
public:
    JournalRuleBroken(const QString& rule, QString operation,
                      std::source_location where = std::source_location::current())
        : Bug(rule, where), operation_(std::move(operation)) {}

    /// OPERACE.ID of the operation that breaks it.
    const QString& operation() const { return operation_; }

private:
    QString operation_;
};

/// The rules that every write of the journal keeps, by whatever path it comes: an operation whose debits less credits
/// the write changes balances after it, and a line with an amount that it writes has an account. A broken rule throws
/// JournalRuleBroken, and nothing of the write is stored. Lines without an operation, as older data have them, keep no
/// rule. The station checks every write of a journal with these.
void check_journal_writes(const TableWrites& writes);

}
