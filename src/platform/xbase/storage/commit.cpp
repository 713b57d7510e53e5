/*
 * Commits the unsaved rows of any number of tables as one save. The writes are grouped by folder,
 * all the folders are held, and each table's writes become a change with the records before and
 * after. Each folder then gets one log entry. Up to the decision in log_and_decide() an error
 * calls the whole save off; past it the save stands, and an error in finish() no longer reaches
 * the caller.
 */
#include "platform/xbase/storage/commit.h"

#include "platform/base/files.h"
#include "platform/xbase/storage/folder_snapshot.h"
#include "platform/xbase/storage/memo_file.h"
#include "platform/xbase/storage/row_storage.h"

#include <QDir>
#include <QRandomGenerator>
#include <list>
#include <set>

namespace vorn {
namespace {

constexpr char marker_prefix[] = "VORN-";
constexpr char marker_suffix[] = ".SAVE";

struct FolderSave {
    Folder* folder = nullptr;
    LogEntry entry;
};
/// By path. Every station holds several folders in this order, so none waits for another in a circle.
using FolderSaves = std::map<QString, FolderSave>;

// Works on a copy of the record. Each memo not yet written joins the table's memo change, and the
// block number it gets there goes into the record; an empty text gets block 0. The same `memo`
// must be passed for all rows of a table, so that their blocks follow one another.
QByteArray with_memos_placed(const Row& row, MemoChange& memo) {
    const RecordFormat& format = *row.schema()->format();
    QByteArray record = RowStorage::record(row);
    for (const auto& [column, text] : RowStorage::unwritten_memos(row).asKeyValueRange()) {
        const quint32 block = text.isEmpty() ? 0 : format.memo_file->add(memo, encode(text, format.code_page));
        format.write_memo_block(format.fields[column], block, record.data());
    }
    return record;
}

TableChange change_of(const UnsavedRows& write, Durability durability) {
    TableFile& file = *write.file;
    file.recheck();
    // Appended rows have numbers fixed by the length the session saw, so the file must still have
    // that length. With 10 stored and 12 now, a file grown to 11 is refused, because record 11 is
    // taken. Plain changes to existing records only need the file not to have shrunk: with 10
    // stored and 13 in the file they go ahead, and the count after stays 13.
    const bool appends = write.rows->record_count > write.stored_count;
    if (appends ? file.record_count() != write.stored_count : file.record_count() < write.stored_count)
        throw_replaced(file.path());

    const RecordFormat& format = file.format();
    TableChange change{.file = file.name(),
                       .header_length = format.header_length,
                       .record_length = format.record_length,
                       .count_before = file.record_count(),
                       .count_after = std::max(write.rows->record_count, file.record_count()),
                       .durable = durability == Durability::Synced,
                       .memo = format.memo_file ? format.memo_file->begin_change() : MemoChange(),
                       .stamp_before = file.stamp(),
                       .table_file = file.writable_file(),
                       .memo_file = format.memo_file ? format.memo_file->writable_file() : nullptr};
    for (const auto& [number, row] : write.rows->rows()) {
        if (row.schema() != file.schema())
            throw_replaced(file.path());
        // Stays empty for an appended record, which had no content before.
        QByteArray before;
        if (number <= change.count_before) {
            // The copy read earlier serves only while the table's revision is the same; otherwise
            // the record is read again. The default iterator is never looked at, since `known`
            // tests the pointer first.
            const auto read = write.as_read ? write.as_read->find(number) : StoredRecords::const_iterator();
            const bool known = write.as_read && read != write.as_read->end() && read->second.second == file.revision();
            before = known ? read->second.first : file.read_records(number, 1);
        }
        change.records.push_back({number, std::move(before), with_memos_placed(row, change.memo)});
    }
    // Without new blocks the change goes back to an empty one, so the entry carries nothing for
    // the memo file.
    if (change.memo.blocks.isEmpty())
        change.memo = {};
    return change;
}

/// It lists the folders of the save.
void write_marker(const QString& marker, const FolderSaves& saves) {
    // Paths are written relative to the marker's own folder, and remove_stale_markers() resolves
    // them from there.
    const QDir home = QFileInfo(marker).dir();
    QStringList folders;
    for (const auto& [path, save] : saves)
        folders << home.relativeFilePath(path);
    DiskFile file(marker, DiskFile::Access::Replace);
    file.write(0, folders.join('\n').toUtf8());
    // Both the content and the file's name in its folder must be on the disk before any entry
    // refers to the marker.
    file.sync();
    sync_folder(home.path());
}

/// Where even this fails, the next to hold each folder settles the save there, and all come to the same end.
void give_up(FolderSaves& saves, const QString& marker) {
    // Errors end here, because the caller goes on to throw the one that made the save fail.
    try {
        // The marker may be gone already, if syncing the folder after its removal failed. It is
        // put back before the first cancel: without it the entries would count, and a crash
        // between two cancels would keep the save in one folder and drop it in another. For the
        // same reason it is removed last.
        if (!marker.isEmpty() && !file_exists(marker))
            write_marker(marker, saves);
        for (auto& [path, save] : saves)
            save.folder->cancel();
        if (!marker.isEmpty())
            remove_file(marker);
    } catch (const Error&) {
    }
}

// With one folder there is no marker, and logging the entry decides the save. With more, the order
// is marker, all entries, removal of the marker.
void log_and_decide(FolderSaves& saves) {
    const QString home = saves.begin()->first;
    QString marker;
    if (saves.size() > 1)
        marker =
            home + '/' + marker_prefix + QString::number(QRandomGenerator::system()->generate64(), 16) + marker_suffix;
    try {
        if (!marker.isEmpty())
            write_marker(marker, saves);
        for (auto& [path, save] : saves) {
            if (!marker.isEmpty()) {
                save.entry.undecided_marker = QDir(path).relativeFilePath(marker);
                // Each entry lists the places in all the folders, its own among them, with paths
                // relative to the folder of that entry. Two folders make two places in each of two
                // entries.
                for (const auto& [other, its] : saves) {
                    LogPlace place = its.folder->next_place();
                    place.folder = QDir(path).relativeFilePath(other);
                    save.entry.places.push_back(std::move(place));
                }
            }
            save.folder->log_entry(save.entry);
        }
        if (!marker.isEmpty()) {
            // This removal commits the save, and the sync makes it last through a crash.
            remove_file(marker);
            sync_folder(home);
        }
    } catch (const Error&) {
        give_up(saves, marker);
        throw;
    }
}

/// At most how much room a save takes on the disk, in whole blocks: its records and memos in the log, before and after,
/// with the log's head, and what it appends to the tables and their memos.
qint64 room_of(const std::vector<UnsavedRows>& writes) {
    constexpr qint64 block = 4096;
    // Rounds up to whole blocks: 0 stays 0, 1 gives 4096 and 5000 gives 8192.
    const auto blocks = [](qint64 bytes) { return (bytes + block - 1) / block * block; };
    std::map<const Folder*, qint64> logged;
    qint64 room = 0;
    for (const UnsavedRows& write : writes) {
        const qint64 length = write.file->format().record_length;
        qint64 appended = 0;
        qint64 memos = 0;
        for (const auto& [number, row] : write.rows->rows()) {
            appended += number > write.stored_count ? length : 0;
            qint64 row_memos = 0;
            for (const QString& text : RowStorage::unwritten_memos(row))
                row_memos += text.size() + 64;
            memos += row_memos;
            // A record is counted twice, for its content before and after. One changed record of
            // 100 bytes without memos makes 200, rounded to 4096, and with 4096 for the log's head
            // the save needs 8192 bytes, told as 8 kB.
            logged[write.file->folder().get()] += 2 * length + row_memos;
        }
        room += blocks(appended) + blocks(memos);
    }
    for (const auto& [folder, bytes] : logged)
        room += block + blocks(bytes);
    return room;
}

/// Tells how much room the save needs where the disk has too little.
[[noreturn]] void throw_with_room_needed(const FileError& error, const std::vector<UnsavedRows>& writes) {
    const qint64 kilobytes = (room_of(writes) + 1023) / 1024;
    throw FileError(error.path(), error.reason() + QString(" Uložení potřebuje až %1 kB volného místa.").arg(kilobytes),
                    FileFault::NoRoom, error.where());
}

}

void commit_rows(const std::vector<UnsavedRows>& writes, const void* session, Durability durability) {
    FolderSaves saves;
    // Tables in the same folder share one element here, and so one log entry.
    for (const UnsavedRows& write : writes)
        saves[write.file->folder()->path()].folder = write.file->folder().get();
    if (saves.empty())
        return;
    // The holds last until the function returns, so they cover checking, logging and finishing
    // alike. All are taken before the first table is examined.
    std::list<Folder::Hold> holds;
    for (auto& [path, save] : saves) {
        holds.emplace_back(*save.folder);
        save.folder->keep_log_short();
    }

    try {
        for (const UnsavedRows& write : writes) {
            Folder& folder = *write.file->folder();
            if (!folder.start_log() || (durability == Durability::Synced && !folder.has_turn(session)))
                throw_replaced(write.file->path());
            if (durability == Durability::Synced)
                folder.check_reads_in_turn();
            // Changes are built and room is reserved for all tables before anything is logged, so
            // a failure here leaves no entry to cancel.
            reserve_room(folder.path(), saves[folder.path()].entry.tables.emplace_back(change_of(write, durability)));
        }
        log_and_decide(saves);
    } catch (const FileError& error) {
        // Only a lack of room is reworded; other faults go on as they are.
        if (error.fault() != FileFault::NoRoom)
            throw;
        throw_with_room_needed(error, writes);
    }

    // Each folder is finished in a try of its own, so trouble in one does not keep the others from
    // being finished.
    for (auto& [path, save] : saves) {
        try {
            save.folder->finish(save.entry, session);
        } catch (const Error&) {
            // The save is safe in the log. The next access to the folder finishes it, or reports why it cannot.
        }
    }
}

bool is_marker(const QString& file_name) {
    return file_name.startsWith(marker_prefix) && file_name.endsWith(marker_suffix);
}

// Errors are caught for each marker separately, so one that cannot be settled does not stop the
// rest.
void remove_stale_markers(Folder& folder) {
    const QDir home(folder.path());
    for (const QString& name : home.entryList({QString(marker_prefix) + '*' + marker_suffix}, QDir::Files)) {
        // A save holds its folders until it ends, so once the hold is granted, a marker listed
        // before is no longer in use by the save that made it. The hold is dropped at once, before
        // the folders named in the marker are opened.
        try {
            { const Folder::Hold until_a_living_writer_is_done(folder); }
            const DiskFile marker(home.filePath(name), DiskFile::Access::Write);
            QByteArray folders = marker.read(0, marker.stamp().size);
            if (folders.contains('\0')) // It was never synced, so no entry names it.
                folders.clear();
            for (const QString& line : QString(folders).split('\n', Qt::SkipEmptyParts)) {
                const Folder settled(QDir::cleanPath(home.filePath(line)));
                sync_folder(settled.path());
            }
            // Comes after every named folder has been opened and synced. Were it removed sooner,
            // an entry still undecided would count as committed.
            remove_file(marker.path());
        } catch (const Error&) {
            // A marker does no harm, and it must stay while one of its folders is out of reach.
        }
    }
}

}
