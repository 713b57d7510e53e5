#pragma once

#include "platform/xbase/memory_rows.h"

namespace vorn {

/// One column of a projection: a field as it is, a field under another name, or a computed value.
struct Projected {
    Projected(const AnyField& field);
    Projected(const QString& name, const AnyField& field);
    Projected(Column column, std::function<Value(const Row&)> compute);

    Column column;
    std::function<Value(const Row&)> compute;
};

/// The rows in their order with just these columns: the usual last step before an export.
MemoryRows project(const RowSet& rows, const std::vector<Projected>& columns);

}
