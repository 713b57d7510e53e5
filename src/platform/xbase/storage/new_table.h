#pragma once

#include "platform/xbase/row.h"
#include "platform/xbase/storage/memo_file.h"

namespace vorn {

class Folder;

/// A table written under temporary names, which replaces the real one only when it is complete.
///
/// Two files cannot be renamed at once. Renaming the table decides; a new memo file found without a new table beside it
/// belongs to a replacement that was decided, and `finish_interrupted` puts it in place.
class NewTable {
public:
    /// `schema` is the one that `header` describes.
    NewTable(QString path, const QByteArray& header, SchemaPointer schema);
    ~NewTable();
    NewTable(const NewTable&) = delete;
    NewTable& operator=(const NewTable&) = delete;

    const SchemaPointer& schema() const { return schema_; }
    /// The row has this schema.
    void add(const Row& row);
    void put_in_place(Folder& folder);

    static void finish_interrupted(const QString& path);
    /// Whether a replacement of the table was decided and its memo file is not yet in place.
    static bool is_interrupted(const QString& path);
    static constexpr char temporary_suffix[] = ".VORN-NEW";

private:
    void flush();
    void remove_temporary_files() const;

    QString path_;
    SchemaPointer schema_;
    std::vector<int> memo_columns_;
    std::optional<DiskFile> file_;
    QByteArray unwritten_;
    qint64 written_ = 0;
    int record_count_ = 0;
    std::optional<MemoFile> memo_file_;
    MemoChange memos_;
};

}
