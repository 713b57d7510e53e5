#pragma once

#include "platform/xbase/storage/overlay.h"
#include "platform/xbase/storage/table_file.h"

#include <set>
#include <span>

namespace vorn {

/// A folder's tables as they were when this was made, plus what its own session has saved since. It takes the
/// overwritten records from the log, so no writer ever waits for a reader.
class FolderSnapshot final : private Follower {
public:
    FolderSnapshot(std::shared_ptr<Folder> folder, const void* session);
    ~FolderSnapshot();
    FolderSnapshot(const FolderSnapshot&) = delete;
    FolderSnapshot& operator=(const FolderSnapshot&) = delete;

    /// What to lay over the table as far as the folder's log has been followed; null while nobody has changed it.
    Overlay* overlay_for(const TableFile& file);

    Folder& folder() const { return *folder_; }
    /// A save over several folders made since its moment.
    struct LaterSave {
        std::vector<LogPlace> places; ///< With the folders resolved.
        bool own = false;             ///< Its own session's, which it shows.
    };
    /// By the save's marker, resolved.
    const std::map<QString, LaterSave>& later_saves() const { return later_saves_; }
    /// Reads as before these saves too, the oldest first, which came last before its moment: so a folder first read
    /// after others is read at their moment. The saves of those markers are its own session's.
    void take_back(std::span<const LogEntry> entries, const std::set<QString>& own_markers);

private:
    struct Past {
        RecordNumber record_count;
        /// Not in the overlay yet, since the table need not be open. No bytes mean that the stored record holds again.
        std::vector<std::pair<RecordNumber, QByteArray>> heard;
        Overlay overlay{0};
        SchemaPointer schema;
    };

    void follow(const TableChange& change, const void* author) override;
    void lose_track() override {} // The pinned log loses nothing unless the folder is replaced, which its tables tell.
    void follow_save(const LogEntry& entry, const void* author) override;

    std::shared_ptr<Folder> folder_;
    const void* session_;
    std::map<QString, Past> tables_;
    std::map<QString, LaterSave> later_saves_;
};

[[noreturn]] void throw_replaced(const QString& path);

}
