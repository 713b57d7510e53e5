/*
 * Sets or clears the lock flag on a book's journal rows and moves the book's locked period in DOD
 * to match. Both actions share one routine and differ in the flag, the new locked period and the
 * rows they take.
 */
#include "generalledger/journal_locks.h"

#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "frame/kh.h"
#include "posting/zamkni_hkf.h"

namespace vorn {
namespace {

using namespace HLAKNIF;

/// Also the opening period YYYY00 follows the December before it.
int month_before(int period) {
    // 202405 gives 202404, while 202401 and 202400 both give 202312.
    return period % 100 <= 1 ? (period / 100 - 1) * 100 + 12 : period - 1;
}

bool set_locks(Kh& kh, JournalBook book, bool locked, int locked_period, const RowFilter& applies) {
    // Taken before the transaction and held until the return, so a refusal leaves nothing half
    // done.
    const PostingLocks locks = zamkni_hkf(kh);
    if (!locks)
        return false;
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím"));
    Transaction transaction(kh.session());

    Table& journal = kh.table(table);
    journal.scan([&](const Row& row) {
        // Rows that already have the wanted flag are not written again.
        if (row[ZAMK] != locked && applies(row) && belongs_to(row, book))
            journal.update(Row(row).set(ZAMK, locked));
    });

    Row dod = kh.dod();
    // For All, the four books get the same locked period.
    for (const JournalBook each : four_books)
        if (book == each || book == JournalBook::All)
            dod.set(BookFields::of(each).locked_period, locked_period);
    kh.save_only_row(DOD::table, dod);

    transaction.commit();
    return true;
}

}

bool lock_journal(Kh& kh, JournalBook book, int up_to) {
    return set_locks(kh, book, true, up_to, [&](const Row& row) { return row[OBDOBI] <= up_to; });
}

bool unlock_journal(Kh& kh, JournalBook book, int from) {
    return set_locks(kh, book, false, month_before(from),
                     [&](const Row& row) { return row[OBDOBI] >= from && !row[EXPORT]; });
}

}
