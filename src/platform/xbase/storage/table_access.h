#pragma once

#include "platform/xbase/storage/commit.h"
#include "platform/xbase/storage/record_locks.h"
#include "platform/xbase/storage/session_state.h"
#include "platform/xbase/table.h"

namespace vorn {

/// One table file as one session sees it, under however many aliases: the stored rows with the session's unsaved
/// writes or its snapshot laid over them, and its locks.
class TableAccess : public std::enable_shared_from_this<TableAccess> {
public:
    TableAccess(std::shared_ptr<SessionState> session, std::shared_ptr<TableFile> file);

    SessionState& session() const { return *session_; }
    TableFile& file() const { return *file_; }
    /// They lie on the file that is in place now.
    RecordLocks& locks();
    void end_exclusive() { locks_.end_exclusive(); }

    RecordNumber record_count(const OpenMode& mode);
    Row read(const OpenMode& mode, RecordNumber number);
    std::vector<Row> read_each(const OpenMode& mode, std::span<const RecordNumber> numbers);
    void scan(const OpenMode& mode, const RowFilter& visit, Deleted deleted);
    std::vector<Row> look_up(const OpenMode& mode, TagQuery query);
    std::vector<std::vector<Row>> look_up_each(const OpenMode& mode, std::vector<TagQuery> queries);
    std::uint64_t revision();
    /// See `Table::changed_since`.
    std::optional<std::vector<RecordNumber>> changed_since(std::uint64_t& seen);

    /// Stores what `edit` makes of the row with that number, or of a new one for 0, and returns it.
    Row write(const OpenMode& mode, RecordNumber number, const std::function<void(Row&)>& edit);
    Lock lock(const OpenMode& mode, int what);

    std::optional<UnsavedRows> unsaved_rows() const;
    void end_transaction() noexcept;

private:
    FolderSnapshot* begin_read(const OpenMode& mode);
    /// The session, where it reads in its transaction, which may have the folder's turn.
    const void* reader(const OpenMode& mode) const;
    Overlay* overlay(const OpenMode& mode, FolderSnapshot* snapshot);
    /// `reader` as for `TableFile::steadily`; `to_change` where the row is read to be changed, under its lock.
    Row row_through(const Overlay* overlay, RecordNumber number, const void* reader, bool to_change = false) const;
    std::vector<Row> rows_through(const Overlay* overlay, std::span<const RecordNumber> numbers) const;
    std::vector<Row> look_up_through(const OpenMode& mode, FolderSnapshot* snapshot, TagQuery& query,
                                     SchemaPointer& schema);
    /// `as_read` receives the stored record that the row was read from, where it was read from the file.
    Row edited_row(const Overlay& overlay, RecordNumber number, const std::function<void(Row&)>& edit,
                   const void* reader, QByteArray* as_read = nullptr) const;
    Row write_at_once(RecordNumber number, const std::function<void(Row&)>& edit);
    Row write_in_transaction(RecordNumber number, const std::function<void(Row&)>& edit);
    void lock_until_end(int what);

    std::shared_ptr<SessionState> session_;
    std::shared_ptr<TableFile> file_;
    RecordLocks locks_;
    std::vector<int> transaction_locks_;
    std::optional<Overlay> unsaved_;
    RecordNumber stored_count_ = 0;
    StoredRecords as_read_; ///< The records that the transaction changes, as it read them under their locks.
    std::uint64_t own_revision_ = 0;
};

}
