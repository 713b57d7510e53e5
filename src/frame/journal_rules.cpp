/*
 * Checks a journal write in two passes and throws at the first broken rule. The first pass nets
 * the old and new lines of each operation and looks for posted amounts without an account. The
 * second adds up whole operations from the table, but only those whose net the write moved, so the
 * table must already show the new lines.
 */
#include "frame/journal_rules.h"

#include "dictionary/hlaknif.h"

#include <map>

namespace vorn {
namespace {

// A deleted line counts as zero, so deleting one with 100 MD moves its operation by -100.
Decimal net(const Row& line) {
    return line.is_deleted() ? Decimal() : line[HLAKNIF::MD] - line[HLAKNIF::DAL];
}

bool has_amount(const Row& line) {
    return !line.is_deleted() && (!line[HLAKNIF::MD].is_zero() || !line[HLAKNIF::DAL].is_zero());
}

/// A line that the write adds, recalls, or gives another account or amount.
bool is_posted_now(const Row& line, const Row* before) {
    return !before || before->is_deleted() || (*before)[HLAKNIF::UCET] != line[HLAKNIF::UCET] ||
           (*before)[HLAKNIF::MD] != line[HLAKNIF::MD] || (*before)[HLAKNIF::DAL] != line[HLAKNIF::DAL];
}

}

void check_journal_writes(const TableWrites& writes) {
    std::map<RecordNumber, const Row*> stored;
    for (const Row& line : writes.before)
        stored.emplace(line.number(), &line);

    // What the write moves on each operation.
    std::map<QString, Decimal> moved;
    // Old lines are subtracted and new ones added: 100 MD changed to 120 MD leaves 20, and a line
    // carried to another operation moves both.
    for (const Row& line : writes.before)
        moved[line[HLAKNIF::ID_OPERACE].trimmed()] -= net(line);
    for (const Row& line : writes.after) {
        const QString operation = line[HLAKNIF::ID_OPERACE].trimmed();
        moved[operation] += net(line);
        const auto before = stored.find(line.number());
        // A stored line that already lacks an account passes while its account and amounts stay
        // the same.
        if (!operation.isEmpty() && has_amount(line) && line[HLAKNIF::UCET] == 0 &&
            is_posted_now(line, before == stored.end() ? nullptr : before->second))
            throw JournalRuleBroken("Operace " + operation + " má řádek MD " + line[HLAKNIF::MD].to_text() + " DAL " +
                                        line[HLAKNIF::DAL].to_text() + " bez účtu.",
                                    operation);
    }

    for (const auto& [operation, difference] : moved) {
        if (operation.isEmpty() || difference.is_zero())
            continue;
        Decimal imbalance;
        for (const Row& line : writes.table.find_all(HLAKNIF::ID_OPERACE, operation))
            imbalance += net(line);
        if (!imbalance.is_zero())
            throw JournalRuleBroken(
                "Operace " + operation + " má strany MD a DAL rozdílné o " + imbalance.to_text() + ".", operation);
    }
}

}
