#pragma once

#include "platform/xbase/storage/disk_file.h"

#include <vector>

namespace vorn {

struct RecordChange {
    int number = 0;
    QByteArray before; ///< Empty for an appended record.
    QByteArray after;
};

/// Blocks added at the end of a memo file. Stored blocks are never overwritten.
struct MemoChange {
    QString file;
    qint64 offset = 0;
    QByteArray blocks;
    quint32 next_free_block = 0;
};

/// All that one save does to one table, in bytes, so that it can be done again without knowing the table's fields.
struct TableChange {
    QString file; ///< The name within the folder.
    int header_length = 0;
    int record_length = 0;
    int count_before = 0;
    int count_after = 0;
    /// False for the writes that are not synced; they are in the log only to tell the other stations.
    bool durable = true;
    std::vector<RecordChange> records; ///< In record order.
    MemoChange memo;
    /// By these a station tells the saves that it heard of from the writes of another program.
    FileStamp stamp_before;
    FileStamp stamp_after;
    /// The station's own open files of the table and its memos, checked to be in place under the hold, which the
    /// commit writes through: each open costs a share a round trip or more. Null where the files are opened anew, as
    /// when an entry of the log is replayed. Never stored.
    DiskFile* table_file = nullptr;
    DiskFile* memo_file = nullptr;
};

void write_memos(const QString& folder, const MemoChange& memo, DiskFile* open = nullptr);
/// Throws unless the files are writable and the disk has room, while the save can still be given up.
void reserve_room(const QString& folder, const TableChange& change);
/// Writes the change into the files, without syncing, and notes `stamp_after`. Doing it twice does no harm.
void apply_change(const QString& folder, TableChange& change);
/// The table's state once the change is written, as another connection of a share tells it: the length that it makes,
/// and the time as before, since a share's server moves that seconds later, and not for each write.
FileStamp stamp_on_a_share_after(const TableChange& change);

/// Whether the table is in a state that these changes of it, cut short anywhere, could have left. It is not after it
/// was restored from a backup or written by another program, and the changes would then damage it.
bool could_result_from(const QString& folder, const std::vector<const TableChange*>& changes);

}
