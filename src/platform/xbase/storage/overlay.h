#pragma once

#include "platform/xbase/storage/tag.h"

namespace vorn {

/// Rows that a session sees in place of a table's stored ones: its own unsaved writes, or what others have overwritten
/// since the moment it reads from.
class Overlay {
public:
    explicit Overlay(RecordNumber record_count) : record_count(record_count) {}

    const std::map<RecordNumber, Row>& rows() const { return rows_; }
    const Row* find(RecordNumber number) const {
        const auto found = rows_.find(number);
        return found == rows_.end() ? nullptr : &found->second;
    }
    /// Whether the stored record is out of sight.
    bool covers(RecordNumber number) const { return number > record_count || rows_.contains(number); }

    void set(const Row& row) {
        rows_.insert_or_assign(row.number(), row);
        tags_.set(row);
    }
    void erase(RecordNumber number) {
        rows_.erase(number);
        tags_.erase(number);
    }

    const Tag& tag_for(const TagQuery& query, const SchemaPointer& schema) {
        return tags_.tag_for(query, schema, [this](const RowVisitor& add) {
            for (const auto& [number, row] : rows_)
                add(row);
        });
    }

    /// The table's length as the session sees it.
    RecordNumber record_count;

private:
    std::map<RecordNumber, Row> rows_;
    TagSet tags_;
};

}
