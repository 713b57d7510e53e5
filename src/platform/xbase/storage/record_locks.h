#pragma once

#include "platform/xbase/storage/disk_file.h"

#include <map>

namespace vorn {

/// The locks that one session holds on one table. They are counted here, because the system does not count them.
class RecordLocks {
public:
    // Beside the record numbers.
    static constexpr int header = 0;
    static constexpr int whole_table = -1;

    /// Marks the table as open, the file of that inode where it is known. Throws LockError when another session has it
    /// exclusively. A table that is only read is opened for reading alone.
    RecordLocks(const QString& path, bool only_read, std::optional<quint64> inode = std::nullopt);
    ~RecordLocks();
    RecordLocks(const RecordLocks&) = delete;
    RecordLocks& operator=(const RecordLocks&) = delete;

    /// Throws LockError when another session has the table open. A table that is only read cannot be locked so; it
    /// is held so that nobody can lock its records or have it exclusively until the end.
    void begin_exclusive();
    void end_exclusive() noexcept;

    /// Those taken `for_the_batch` lie on one file, which is closed at `end_batch`; each other on a file of its own,
    /// closed when it is released. For a share's client may keep a lock that was given up until its file is closed.
    bool take(int what, std::chrono::milliseconds patience, bool for_the_batch = false);
    void release(int what);
    /// Once every lock of the batch is released.
    void end_batch() noexcept { batch_.reset(); }
    const QString& path() const { return path_; }
    /// The bytes that hold the lock of a record, the header or the whole table.
    static ByteRange range_of(int what);
    bool holds(int what) const { return held_.contains(what) || held_.contains(whole_table); }

    /// Moves the locks to the file that has been put in the place of the locked one, if one has.
    void move_to(quint64 inode);
    /// Closes every file of this program that locks the table at that real path, before it is replaced: a share
    /// refuses to rename over an open file. Each takes its locks on the new file when next asked to `move_to` it.
    static void let_go_of(const QString& real_path);

private:
    /// The locks on the file, as taken.
    struct Piece {
        qint64 length;
        std::shared_ptr<HeldLocks> locks;
    };

    /// The file of that inode, where it is known.
    void open_file(std::optional<quint64> inode = std::nullopt);
    HeldLocks new_locks(LockKind kind);
    void mark_open(LockKind kind);
    void mark_held();
    bool remark_open(LockKind kind);
    void drop(std::map<qint64, Piece>::iterator piece);
    bool keep_locked(int what, const std::shared_ptr<HeldLocks>& around, std::shared_ptr<HeldLocks>& kept);

    QString path_;
    DiskFile::Access access_;
    std::shared_ptr<LockSource> source_; ///< None while the table is being replaced.
    quint64 inode_ = 0;
    std::optional<HeldLocks> mark_;
    int exclusive_ = 0;
    std::map<int, int> held_;
    std::map<qint64, Piece> pieces_; ///< By the first byte.
    std::shared_ptr<HeldLocks> batch_;
};

}
