#pragma once

#include "platform/xbase/storage/table_change.h"

namespace vorn {

/// A table's FPT file. A changed memo goes into new blocks, so a row can fetch its memos at any later time and still
/// find them as they were. A pack wins the room back.
class MemoFile {
public:
    explicit MemoFile(const QString& path, DiskFile::Access access = DiskFile::Access::WriteIfAllowed);

    QByteArray read(quint32 block) const;
    bool is_in_place() const { return file_.is_in_place(); }
    /// Its open file, where it may write; else null.
    DiskFile* writable_file() { return file_.is_writable() ? &file_ : nullptr; }
    /// An empty change that starts at the first free block.
    MemoChange begin_change() const;
    /// Returns the memo's block.
    quint32 add(MemoChange& change, const QByteArray& text) const;

    /// The content of a memo file without memos.
    static QByteArray empty_content();

private:
    DiskFile file_;
    int block_size_;
};

/// The memo file beside a table, in the letter case in which it lies there or else in the table's.
QString memo_path_of(const QString& table_path);

}
