#pragma once

#include "platform/xbase/row_set.h"

namespace vorn {

/// Rows computed in memory. Field names may be long; no value is cut, rounded or overflows. Transactions do not apply.
class MemoryRows final : public RowSet {
public:
    explicit MemoryRows(SchemaPointer schema);
    explicit MemoryRows(std::span<const AnyField> columns);
    MemoryRows(SchemaPointer schema, const std::vector<Row>& rows);

    const SchemaPointer& schema() const override;
    RecordNumber record_count() const override;
    Row read(RecordNumber number) const override;
    void scan(const RowVisitor& visit, Deleted deleted = Deleted::Hidden) const override;
    Row append(const Row& row) override;
    using RowSet::update;
    void update(Row& row) override;
    void set_deleted(RecordNumber number, bool deleted) override;
    std::uint64_t revision() const override;

    // These renumber the rows.
    void sort(const Order& order);
    void insert(RecordNumber before, const Row& row);
    void erase(RecordNumber number);
    void clear();
};

}
