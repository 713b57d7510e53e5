/*
 * Builds a new in-memory row set by running one function per column over each source row.
 */
#include "platform/xbase/projection.h"

namespace vorn {

Projected::Projected(const AnyField& field) : Projected(field.name, field) {}

// The function holds its own copy of the field, so it may outlive the caller's.
Projected::Projected(const QString& name, const AnyField& field)
    : Projected(Column(name, field.type, field.width, field.decimals),
                [field](const Row& row) { return row.value(field); }) {}

Projected::Projected(Column column, std::function<Value(const Row&)> compute)
    : column(std::move(column)), compute(std::move(compute)) {}

MemoryRows project(const RowSet& rows, const std::vector<Projected>& columns) {
    std::vector<Column> structure;
    for (const Projected& projected : columns)
        structure.push_back(projected.column);

    MemoryRows result(Schema::make(std::move(structure)));
    // Deleted rows are passed over and the result counts anew: of records 1 to 3 with 2 deleted,
    // record 3 becomes 2.
    rows.scan([&](const Row& source) {
        Row row = result.blank();
        for (int index = 0; const Projected& projected : columns)
            row.set_value(index++, projected.compute(source));
        result.append(row);
    });
    return result;
}

}
