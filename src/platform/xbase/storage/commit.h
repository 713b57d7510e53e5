#pragma once

#include "platform/xbase/storage/overlay.h"
#include "platform/xbase/storage/table_file.h"

namespace vorn {

/// Stored records as a session read them, by number, with the table's revision at that moment.
using StoredRecords = std::map<RecordNumber, std::pair<QByteArray, std::uint64_t>>;

/// What a session has written to one table and not yet committed.
struct UnsavedRows {
    TableFile* file;
    const Overlay* rows;
    RecordNumber stored_count; ///< The table's length before the first of these writes.
    /// The changed records as read under their locks, which need not be read again while the table's revision stays.
    const StoredRecords* as_read = nullptr;
};

enum class Durability { Synced, Unsynced };

/// Stores all the rows or none. A synced commit needs the turn of each folder.
///
/// A save in one folder is committed once its log entry is synced. For several folders a marker file is made first and
/// named in every entry. While it exists the entries do not count, so removing it commits them all at once.
void commit_rows(const std::vector<UnsavedRows>& writes, const void* session, Durability durability);

bool is_marker(const QString& file_name);
/// Clears away the markers of saves that died undecided, once all their folders have dropped those saves.
void remove_stale_markers(Folder& folder);

}
