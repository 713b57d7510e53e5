#include "platform/xbase/storage/new_table.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/xbase/storage/folder.h"
#include "platform/xbase/storage/memo_file.h"
#include "platform/xbase/storage/record_locks.h"
#include "platform/xbase/storage/row_storage.h"
#include "platform/xbase/storage/table_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace vorn {
namespace {

constexpr qsizetype flush_size = 1 << 20;

QString temporary_table(const QString& path) {
    return path + NewTable::temporary_suffix;
}

QString temporary_memos(const QString& path) {
    return path + ".FPT" + NewTable::temporary_suffix;
}

/// Where an old memo file goes when a new one takes its place. Rows read before may still fetch their memos from it.
QString aside_memos(const QString& path) {
    return QString("%1.FPT-%2%3")
        .arg(path)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'))
        .arg(NewTable::temporary_suffix);
}

/// Old memo files that nobody may need any longer. One still open is removed when it is closed, or next time.
void remove_aside_memos(const QString& path) {
    const QDir folder(folder_of(path));
    const QString pattern = file_name(path) + ".FPT-*" + NewTable::temporary_suffix;
    for (const QString& name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder.filePath(name));
}

void keep_permissions(const QString& old_file, const QString& new_file) {
    if (file_exists(old_file))
        QFile::setPermissions(new_file, QFile::permissions(old_file));
}

}

NewTable::NewTable(QString path, const QByteArray& header, SchemaPointer schema)
    : path_(std::move(path)), schema_(std::move(schema)), unwritten_(header) {
    for (int column = 0; column < int(schema_->columns().size()); ++column)
        if (schema_->columns()[column].type == FieldType::Memo)
            memo_columns_.push_back(column);
    finish_interrupted(path_);
    remove_temporary_files();
}

NewTable::~NewTable() {
    // A share keeps the name of a removed file while it is open, and a memo file left under it would seem a replacement
    // cut short.
    memo_file_.reset();
    file_.reset();
    try {
        remove_temporary_files();
    } catch (const Error&) {
        // The next replacement removes them.
    }
}

void NewTable::remove_temporary_files() const {
    remove_aside_memos(path_);
    if (!file_exists(temporary_table(path_)))
        return;
    remove_file(temporary_memos(path_));
    sync_folder(folder_of(path_));
    remove_file(temporary_table(path_));
}

bool NewTable::is_interrupted(const QString& path) {
    return file_exists(temporary_memos(path)) && !file_exists(temporary_table(path));
}

void NewTable::finish_interrupted(const QString& path) {
    if (!is_interrupted(path))
        return;
    sync_folder(folder_of(path));
    // A share refuses to rename over an open file, and the old memo file is open while rows read from it live. Moved
    // aside, it stays theirs; until the new one is in its place, the table counts as interrupted.
    const QString memos = memo_path_of(path);
    if (file_exists(memos))
        rename_file(memos, aside_memos(path));
    rename_file(temporary_memos(path), memos);
    sync_folder(folder_of(path));
    remove_aside_memos(path);
}

void NewTable::add(const Row& row) {
    if (!file_ || unwritten_.size() + memos_.blocks.size() >= flush_size)
        flush();
    const RecordFormat& format = *schema_->format();
    QByteArray record = RowStorage::record(row);
    for (const int column : memo_columns_) {
        const QByteArray text = encode(row.value(column).to_text(), format.code_page);
        format.write_memo_block(format.fields[column], text.isEmpty() ? 0 : memo_file_->add(memos_, text),
                                record.data());
    }
    unwritten_ += record;
    ++record_count_;
}

void NewTable::flush() {
    if (!file_) {
        file_.emplace(temporary_table(path_), DiskFile::Access::Replace);
        if (!memo_columns_.empty()) {
            sync_folder(folder_of(path_));
            DiskFile(temporary_memos(path_), DiskFile::Access::Replace).write(0, MemoFile::empty_content());
            memo_file_.emplace(temporary_memos(path_));
        }
    }
    file_->write(written_, unwritten_);
    written_ += std::exchange(unwritten_, {}).size();
    if (memo_file_) {
        if (!memos_.blocks.isEmpty())
            write_memos(folder_of(path_), memos_);
        memos_ = memo_file_->begin_change();
    }
}

void NewTable::put_in_place(Folder& folder) {
    unwritten_ += dbf::end_of_file;
    flush();
    write_record_count(*file_, record_count_);
    file_->sync();
    keep_permissions(path_, file_->path());
    if (memo_file_) {
        DiskFile(temporary_memos(path_), DiskFile::Access::Write).sync();
        keep_permissions(memo_path_of(path_), temporary_memos(path_));
        sync_folder(folder_of(path_));
    }

    const Folder::Hold hold(folder);
    folder.checkpoint(); // The log speaks of the old file's records.
    // Renaming over a file that is open on the same connection, a share refuses, and its client removes the file.
    if (const QString real_path = QFileInfo(path_).canonicalFilePath(); !real_path.isEmpty()) {
        TableFile::let_go_of(real_path);
        RecordLocks::let_go_of(real_path);
    }
    rename_file(file_->path(), path_);
    if (memo_file_) {
        finish_interrupted(path_);
    } else {
        // A table without memo fields has no memo file; one left of an older layout, other programs take for its own.
        // The table is whole already, so a file that cannot be removed stays as before.
        QFile::remove(memo_path_of(path_));
        sync_folder(folder_of(path_));
    }
}

}
