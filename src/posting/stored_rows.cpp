/*
 * Locks, rewrites, recalls and filters table rows on behalf of a save. Both locking forms end in
 * the same step, lock first and read second, so the row returned holds the values found under the
 * lock.
 */
#include "posting/stored_rows.h"

#include "platform/xbase/errors.h"

namespace vorn {

Row lock_for_update(Table& table, const Row& row) {
    if (!table.lock_record(row.number()))
        throw LockError("Záznam v souboru " + table.alias() + " má zamčený jiný uživatel.");
    return table.read(row.number());
}

Row lock_for_update(Table& table, const AnyField& tag, const Value& key) {
    const auto row = table.find(tag, key);
    if (!row)
        throw Error("Záznam " + key.to_text() + " v souboru " + table.alias() + " již neexistuje.");
    return lock_for_update(table, *row);
}

void rewrite_rows(Table& table, std::vector<Row> stored, const std::vector<Row>& wanted) {
    auto reused = stored.begin();
    for (const Row& row : wanted) {
        // copy_from on the stored row keeps its record and replaces the values. With three rows
        // stored and two wanted, two are updated and the third is removed below.
        if (reused == stored.end())
            table.append(row);
        else
            table.update(reused++->copy_from(row));
    }
    remove_rows(table, {reused, stored.end()});
}

void remove_rows(Table& table, const std::vector<Row>& rows) {
    for (const Row& row : rows)
        table.remove(row);
}

std::optional<Row> take_back(Table& table, qint64 record, const std::function<bool(const Row&)>& owns) {
    if (record <= 0 || record > table.record_count())
        return std::nullopt;
    // Neither test is enough alone: a live record is somebody's current row, and a deleted one may
    // hold a line of another document.
    if (const Row removed = table.read(RecordNumber(record)); !removed.is_deleted() || !owns(removed))
        return std::nullopt;
    table.set_deleted(RecordNumber(record), false);
    // Read again, so that the row returned no longer carries the deletion mark.
    return table.read(RecordNumber(record));
}

std::vector<Row> find_where(const RowSet& rows, const AnyField& tag, const Value& key, const RowFilter& filter) {
    std::vector<Row> found = rows.find_all(tag, key);
    std::erase_if(found, std::not_fn(filter));
    return found;
}

}
