/*
 * Declares a row set that lives wholly in memory and answers look-ups from tags it builds itself.
 * Its operations fall in two kinds: append, update and deletion marks leave the existing record
 * numbers alone, while sorting, inserting, erasing and clearing give numbers a new meaning.
 */
#pragma once

#include "platform/xbase/row_set.h"

namespace vorn {

// Only declared here, so the destructor must be defined where the type is complete.
class TagSet;

/// Rows computed in memory. Field names may be long; no value is cut, rounded or overflows. Transactions do not apply.
class MemoryRows final : public RowSet {
public:
    explicit MemoryRows(SchemaPointer schema);
    explicit MemoryRows(std::span<const AnyField> columns);
    MemoryRows(SchemaPointer schema, const std::vector<Row>& rows);
    MemoryRows(const MemoryRows& other);
    MemoryRows(MemoryRows&& other) noexcept;
    MemoryRows& operator=(MemoryRows other) noexcept;
    ~MemoryRows() override;

    const SchemaPointer& schema() const override;
    RecordNumber record_count() const override;
    Row read(RecordNumber number) const override;
    void scan_while(const RowFilter& visit, Deleted deleted = Deleted::Hidden) const override;
    Row append(const Row& row) override;
    using RowSet::update;
    void update(Row& row) override;
    void set_deleted(RecordNumber number, bool deleted) override;
    std::uint64_t revision() const override;
    std::uint64_t numbering() const override;

    // These renumber the rows.
    void sort(const Order& order);
    void insert(RecordNumber before, const Row& row);
    void erase(RecordNumber number);
    void clear();

private:
    std::vector<Row> look_up(const TagQuery& query) const override;
    Row shaped(const Row& row) const;
    void store(const Row& row);
    void renumber(RecordNumber from);

    SchemaPointer schema_;
    std::vector<Row> rows_;
    // Null until the first look-up, which is const and hence needs `mutable`; dropped whenever
    // rows are renumbered.
    mutable std::unique_ptr<TagSet> tags_;
    std::uint64_t revision_ = 0;
    // Advances together with `revision_` on renumbering, but not on an append, update or deletion
    // mark.
    std::uint64_t numbering_ = 0;
};

}
