/*
 * Keeps the posting imports among the settings rows, which are those with TYPIMP 0. Inserting
 * leaves each record where it is and passes the contents one record on inside a transaction, so
 * the order of records stays the order shown.
 */
#include "documents/import_settings_rows.h"

#include "dictionary/nastimp.h"
#include "frame/kh.h"
#include "platform/xbase/transaction.h"

namespace vorn {

bool is_posting_import(const Row& row) {
    return row[NASTIMP::TYPIMP] == 0;
}

RecordNumber append_import_setting(Kh& kh) {
    Table& settings = kh.table(NASTIMP::table);
    Row row = settings.blank();
    return settings.append(row.set(NASTIMP::TYPIMP, 0)).number();
}

RecordNumber insert_import_setting(Kh& kh, RecordNumber before) {
    Table& settings = kh.table(NASTIMP::table);
    std::vector<Row> shown = settings.rows(is_posting_import);
    const auto from = std::find_if(shown.begin(), shown.end(), [&](const Row& row) { return row.number() == before; });
    if (from == shown.end())
        return append_import_setting(kh);
    Transaction transaction(kh.session());
    Row handed = settings.blank();
    handed.set(NASTIMP::TYPIMP, 0);
    for (auto it = from; it != shown.end(); ++it) {
        // With A, B, C and an insert before B, B's record becomes empty, C's record takes B and
        // the appended record takes C.
        const Row former = *it;
        Row target = *it;
        settings.update(target.copy_from(handed));
        handed = settings.blank();
        handed.copy_from(former);
    }
    Row last = settings.blank();
    settings.append(last.copy_from(handed).set(NASTIMP::TYPIMP, 0));
    transaction.commit();
    return before;
}

}
