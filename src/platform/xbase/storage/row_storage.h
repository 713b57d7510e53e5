#pragma once

#include "platform/xbase/row.h"
#include "platform/xbase/storage/record_format.h"

namespace vorn {

/// What row sets, and nobody else, may do to a Row.
class RowStorage {
public:
    static Row make(SchemaPointer schema, QByteArray record, RecordNumber number) {
        Row row(std::move(schema));
        row.deleted_ = record[0] == dbf::deleted_mark;
        row.record_ = std::move(record);
        row.number_ = number;
        return row;
    }

    /// Puts another record of the same table into a row, without allocating.
    static void load(Row& row, const char* record, RecordNumber number) {
        std::memcpy(row.record_.data(), record, row.record_.size());
        row.deleted_ = *record == dbf::deleted_mark;
        row.number_ = number;
    }

    /// Makes the row as it is now the row as stored under that number.
    static void settle(Row& row, RecordNumber number, bool deleted) {
        row.original_.reset();
        row.number_ = number;
        row.deleted_ = deleted;
        if (!row.record_.isEmpty())
            row.record_[0] = deleted ? dbf::deleted_mark : dbf::live_mark;
    }

    static const QByteArray& record(const Row& row) { return row.record_; }
    static const QMap<int, QString>& unwritten_memos(const Row& row) { return row.memos_; }
};

}
