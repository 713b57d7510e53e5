#pragma once

#include "platform/xbase/storage/overlay.h"
#include "platform/xbase/storage/table_file.h"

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

    std::shared_ptr<Folder> folder_;
    const void* session_;
    std::map<QString, Past> tables_;
};

[[noreturn]] void throw_replaced(const QString& path);

}
