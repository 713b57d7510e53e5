#pragma once

#include "platform/xbase/storage/folder_snapshot.h"
#include "platform/xbase/storage/open_files.h"

#include <list>

namespace vorn {

class DataSession;
class TableAccess;

/// What the user is told of an action that failed after its save was stored.
QString failed_after_commit(const std::exception& fault);

/// The inside of a DataSession: its transaction and its consistent read. Tables keep it alive.
class SessionState : public std::enable_shared_from_this<SessionState> {
public:
    SessionState(DataSession& owner, std::shared_ptr<OpenFiles> files) : owner(&owner), files_(std::move(files)) {}

    /// The same for all aliases of a file.
    std::shared_ptr<TableAccess> access_to(const std::shared_ptr<TableFile>& file);

    int depth() const { return int(levels_.size()); }
    void begin();
    void commit();
    void roll_back() noexcept;
    void after_commit(std::function<void()> action) { after_commit_.push_back(std::move(action)); }
    void before_commit(std::function<void()> check) { before_commit_.push_back(std::move(check)); }
    void on_rollback(std::function<void()> action) { on_rollback_.push_back(std::move(action)); }

    /// Waits until this transaction has the folder's turn, and keeps it to the end. Throws LockError.
    void take_turn(const std::shared_ptr<Folder>& folder);
    /// The table has writes or locks that end with the transaction.
    void enlist(std::shared_ptr<TableAccess> table);
    /// Notes how to take back a write, if an inner guard may have to.
    void on_inner_rollback(std::function<void()> undo);
    /// Runs the checks of writes on a table's rows, which are about to be replaced by these.
    void check_replacement(const TableFile& file, const Table& table, const std::vector<Row>& rows) const;

    void begin_consistent_read();
    void end_consistent_read();
    /// Null unless reads come from a past moment now.
    FolderSnapshot* snapshot_of(const std::shared_ptr<Folder>& folder);

    DataSession* owner; ///< Null once it is gone.
    std::chrono::milliseconds lock_patience{600};

private:
    struct Level {
        size_t undo_steps;
        size_t actions;
        size_t checks;
        size_t rollbacks;
    };

    void end() noexcept;
    /// Runs the actions of `on_rollback` from the `from`th on, the last first, and drops them.
    void undone_from(size_t from) noexcept;
    void check_writes() const;
    void tell_failed_action(const std::exception& fault) const noexcept;
    /// Takes back from a folder's snapshot the saves of the log that came after the moment of the others.
    void go_back_to_the_moment(FolderSnapshot& snapshot) const;

    std::shared_ptr<OpenFiles> files_;
    std::map<const TableFile*, std::weak_ptr<TableAccess>> accesses_;
    std::vector<Level> levels_;
    std::vector<std::function<void()>> undo_;
    std::vector<std::function<void()>> after_commit_;
    std::vector<std::function<void()>> before_commit_;
    std::vector<std::function<void()>> on_rollback_;
    std::vector<std::shared_ptr<TableAccess>> enlisted_;
    std::vector<std::shared_ptr<Folder>> turns_;
    int consistent_reads_ = 0;
    std::map<const Folder*, FolderSnapshot> snapshots_;
};

}
