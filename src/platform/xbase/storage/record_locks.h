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

    /// Marks the table as open. Throws LockError when another session has it exclusively. A table that is only read
    /// is opened for reading alone.
    RecordLocks(const QString& path, bool only_read);
    ~RecordLocks();
    RecordLocks(const RecordLocks&) = delete;
    RecordLocks& operator=(const RecordLocks&) = delete;

    /// Throws LockError when another session has the table open. A table that is only read cannot be locked so; it
    /// is held so that nobody can lock its records or have it exclusively until the end.
    void begin_exclusive();
    void end_exclusive() noexcept;

    bool take(int what, std::chrono::milliseconds patience);
    void release(int what);
    bool holds(int what) const { return held_.contains(what) || held_.contains(whole_table); }

    /// Moves the locks to the file that has been put in the place of the locked one, if one has.
    void move_to(quint64 inode);
    /// Closes every file of this program that locks the table at that real path, before it is replaced: a share
    /// refuses to rename over an open file. Each takes its locks on the new file when next asked to `move_to` it.
    static void let_go_of(const QString& real_path);

private:
    void mark_open(DiskFile& file, LockKind kind) const;
    void mark_held(DiskFile& file) const;
    bool remark_open(LockKind kind);

    QString path_;
    DiskFile::Access access_;
    std::optional<DiskFile> file_; ///< None while the table is being replaced.
    quint64 inode_;
    int exclusive_ = 0;
    std::map<int, int> held_;
    std::map<qint64, qint64> pieces_; ///< The locks on the file, as taken: the length by the first byte.
};

}
