#pragma once

#include "platform/xbase/table.h"

/// The few ways in which a save changes rows that other stations use too. Call them inside its Transaction.
namespace vorn {

/// Locks a row until the Transaction ends and reads it again, so that a balance or a counter is changed from the value
/// it has now. Throws LockError.
Row lock_for_update(Table& table, const Row& row);
/// The same for the row with that key. Throws an Error when it is gone.
Row lock_for_update(Table& table, const AnyField& tag, const Value& key);

/// Gives the stored rows the values of the wanted ones, place by place; then adds the rows that are missing, or deletes
/// those left over. The order is kept and the file does not grow with every correction.
void rewrite_rows(Table& table, std::vector<Row> stored, const std::vector<Row>& wanted);

void remove_rows(Table& table, const std::vector<Row>& rows);

/// The record of a line that another station removed meanwhile, taken back for the line that this station keeps, so
/// that it stands in its place and keeps its record: while the record is deleted and still holds a row that `owns`
/// (one of the same document), it is recalled and answered as it holds it; nothing where it no longer can be.
std::optional<Row> take_back(Table& table, qint64 record, const std::function<bool(const Row&)>& owns);

/// The rows with that key in a tag that also pass the filter, in record order.
std::vector<Row> find_where(const RowSet& rows, const AnyField& tag, const Value& key, const RowFilter& filter);

}
