/*
 * Keeps rows in a vector where record n lies at place n - 1, and restores that numbering after
 * rows are moved. A write shapes the row to the schema, settles its number and deletion flag, then
 * brings the vector, the tags and the counters into step.
 */
#include "platform/xbase/memory_rows.h"

#include "platform/xbase/errors.h"
#include "platform/xbase/storage/row_storage.h"
#include "platform/xbase/storage/tag.h"

namespace vorn {

MemoryRows::MemoryRows(SchemaPointer schema) : schema_(schema->format() ? schema->extended({}) : std::move(schema)) {}

MemoryRows::MemoryRows(std::span<const AnyField> columns) : MemoryRows(Schema::make(columns)) {}

// Goes through `append`, so the rows are numbered from 1 and come in undeleted, even those deleted
// where they came from.
MemoryRows::MemoryRows(SchemaPointer schema, const std::vector<Row>& rows) : MemoryRows(std::move(schema)) {
    rows_.reserve(rows.size());
    for (const Row& row : rows)
        append(row);
}

// Tags and counters are left out: the copy counts from 0 and builds its own tags when first
// searched.
MemoryRows::MemoryRows(const MemoryRows& other) : schema_(other.schema_), rows_(other.rows_) {}

// The schema is copied rather than moved, so the emptied source can still take rows.
MemoryRows::MemoryRows(MemoryRows&& other) noexcept : schema_(other.schema_), rows_(std::move(other.rows_)) {
    other.clear();
}

MemoryRows& MemoryRows::operator=(MemoryRows other) noexcept {
    schema_ = std::move(other.schema_);
    rows_ = std::move(other.rows_);
    // Starts past the last row, so no row is touched: this only drops the tags of the old rows and
    // advances this object's own counters, which must not fall back to those of `other`.
    renumber(record_count() + 1);
    return *this;
}

MemoryRows::~MemoryRows() = default;

const SchemaPointer& MemoryRows::schema() const {
    return schema_;
}

RecordNumber MemoryRows::record_count() const {
    return RecordNumber(rows_.size());
}

Row MemoryRows::read(RecordNumber number) const {
    if (number < 1 || number > record_count())
        throw Error(QString("Věta %1 neexistuje.").arg(number));
    return rows_[number - 1];
}

void MemoryRows::scan_while(const RowFilter& visit, Deleted deleted) const {
    const size_t count = rows_.size();
    // The fixed count keeps out rows appended by the visitor; the second test ends the scan if the
    // visitor erases rows.
    for (size_t i = 0; i < count && i < rows_.size(); ++i) {
        const Row row = rows_[i]; // A copy, because the visitor may append.
        if ((deleted == Deleted::Shown || !row.is_deleted()) && !visit(row))
            return;
    }
}

Row MemoryRows::shaped(const Row& row) const {
    return row.schema() == schema_ ? row : blank().copy_from(row);
}

Row MemoryRows::append(const Row& row) {
    Row added = shaped(row);
    RowStorage::settle(added, record_count() + 1, false);
    rows_.push_back(added);
    if (tags_)
        tags_->set(added);
    ++revision_;
    return added;
}

void MemoryRows::update(Row& row) {
    // Throws for a row that was never stored, whose number is 0. Laying only the changes over the
    // stored row keeps newer values in the other fields, and the deletion flag stays the stored
    // one.
    Row stored = read(row.number());
    stored.copy_changes_from(row);
    RowStorage::settle(stored, stored.number(), stored.is_deleted());
    store(stored);
    row = std::move(stored);
}

void MemoryRows::set_deleted(RecordNumber number, bool deleted) {
    Row stored = read(number);
    RowStorage::settle(stored, number, deleted);
    store(stored);
}

void MemoryRows::store(const Row& row) {
    const Row before = std::exchange(rows_[row.number() - 1], row);
    // The tags get the former row too, since they may hold it under another key.
    if (tags_)
        tags_->set(row, &before);
    ++revision_;
}

std::uint64_t MemoryRows::revision() const {
    return revision_;
}

std::uint64_t MemoryRows::numbering() const {
    return numbering_;
}

std::vector<Row> MemoryRows::look_up(const TagQuery& query) const {
    if (!tags_)
        tags_ = std::make_unique<TagSet>();
    const Tag& tag = tags_->tag_for(query, schema_, [&](const RowVisitor& add) { std::ranges::for_each(rows_, add); });
    // Indexes without a check, which holds only because `renumber` drops the tags whenever numbers
    // shift.
    return run_query(query, tag, [&](RecordNumber number) { return rows_[number - 1]; });
}

void MemoryRows::sort(const Order& order) {
    sort_rows(rows_, order);
    renumber(1);
}

void MemoryRows::insert(RecordNumber before, const Row& row) {
    // With 3 rows, 0 becomes 1 and 9 becomes 4, which adds at the end.
    before = std::clamp(before, 1, record_count() + 1);
    RowStorage::settle(*rows_.insert(rows_.begin() + (before - 1), shaped(row)), before, false);
    renumber(before);
}

void MemoryRows::erase(RecordNumber number) {
    // `read` throws for a number out of range before anything is erased.
    rows_.erase(rows_.begin() + (read(number).number() - 1));
    renumber(number);
}

void MemoryRows::clear() {
    rows_.clear();
    renumber(1);
}

void MemoryRows::renumber(RecordNumber from) {
    for (RecordNumber number = from; number <= record_count(); ++number)
        RowStorage::settle(rows_[number - 1], number, rows_[number - 1].is_deleted());
    tags_.reset();
    ++revision_;
    ++numbering_;
}

}
