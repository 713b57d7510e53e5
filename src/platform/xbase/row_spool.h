#pragma once

#include "platform/base/byte_spool.h"
#include "platform/xbase/row.h"

#include <memory>
#include <span>
#include <vector>

namespace vorn {

/// Rows computed in memory, written one after another to a temporary file of their own: a long listing kept on disk
/// in place of memory, whose rows read in the order written come a block at a time in one piece. Every value comes
/// back as it was, whatever its length or its characters. Only the program's user may read the file, and it goes with
/// the spool. Throws FileError when the file cannot be written or read.
class RowSpool {
public:
    /// Of columns computed in memory, as MemoryRows has them.
    explicit RowSpool(SchemaPointer schema);
    RowSpool(RowSpool&&) noexcept;
    RowSpool& operator=(RowSpool&&) noexcept;
    ~RowSpool();

    const SchemaPointer& schema() const { return schema_; }
    int size() const { return int(ends_.size()) - 1; }

    void append(const Row& row);
    /// The `count` rows from `first` on, counted from 0.
    std::vector<Row> read(int first, int count) const;
    /// The rows in another order, given by their places counted from 0, in a spool of their own. Rows near each other
    /// here are read together.
    RowSpool reordered(std::span<const int> order) const;

private:
    void append_bytes(const char* bytes, qsizetype length);
    void put(const Value& value);
    Value take(const char*& at) const;

    SchemaPointer schema_;
    int columns_;
    ByteSpool bytes_;
    QByteArray row_;           ///< The row being appended.
    std::vector<qint64> ends_; ///< Where each row ends, after a 0 for where the first begins.
};

}
