#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vorn {

/// What tells one state of a file from the next without reading it.
struct FileStamp {
    qint64 size = 0;
    qint64 modified = 0; ///< In nanoseconds.
    quint64 inode = 0;   ///< Means nothing to another computer.

    bool operator==(const FileStamp&) const = default;
    bool same_content(const FileStamp& other) const { return size == other.size && modified == other.modified; }
};

/// Bytes to lock. They need not exist.
struct ByteRange {
    qint64 start;
    qint64 length = 1;
};

/// Locks lie from here on, far beyond the data, because some file systems forbid reading what is locked.
constexpr qint64 lock_area = qint64(1) << 40;

enum class LockKind { Shared, Exclusive };

/// An open file. A failure throws an Error naming the file.
/// Locks belong to this object, not to the process, and go with it.
class DiskFile {
public:
    /// `Read` opens for reading only, also where writing is allowed. A share's client lets a new open for reading use
    /// an open file that it has already, opened with the same flags, and the locks of each then lie on one open of the
    /// server's: closing either, or giving up a byte through either, gives up that byte for both. So files for locks
    /// are opened so that the client gives each an open of its own. `WriteOnly` opens for writing alone, which that
    /// client never lets another open use. `ReadAlone` opens for reading with flags that no other open of that file in
    /// this program has meanwhile, and that change nothing for a file that is only read and locked.
    enum class Access { Read, Write, WriteIfAllowed, CreateIfMissing, Replace, WriteOnly, ReadAlone };

    DiskFile(const QString& path, Access access);
    /// Empty when the file is missing, or when rights or the medium forbid that access.
    static std::optional<DiskFile> try_open(const QString& path, Access access);
    /// Opens `ReadAlone` the file of that inode that is known to lie at the path, which spares looking it up first.
    /// Empty when another file lies there by now, or none.
    static std::optional<DiskFile> try_open_alone(const QString& path, quint64 inode);
    /// Opens for writing the file of that name in the folder, through a link only where the link leads to a file in
    /// the folder, as the log's saves are written: a log never leads a write out of its folder. A name that leads out
    /// (`leads_out_of`) throws a FileError that says so. Empty when the file is missing.
    static std::optional<DiskFile> try_open_in_folder(const QString& folder, const QString& name);
    /// The same, where a missing file throws too.
    static DiskFile open_in_folder(const QString& folder, const QString& name);
    DiskFile(DiskFile&& other) noexcept;
    DiskFile& operator=(DiskFile other) noexcept;
    ~DiskFile();

    const QString& path() const { return path_; }
    bool is_writable() const { return writable_; }
    FileStamp stamp() const;
    /// Its length, as far as it can be read. Where another computer has just made it longer, a network file system may
    /// give the old length for a moment while the new bytes can be read already.
    qint64 size() const;
    /// Whether its path still leads to this file, and not to one that was put in its place.
    bool is_in_place() const;
    /// The stamp of whatever lies at its path now.
    std::optional<FileStamp> stamp_at_path() const;

    /// Shorter than asked for only at the end of the file.
    QByteArray read(qint64 offset, qint64 length) const;
    void write(qint64 offset, QByteArrayView bytes);
    /// Makes sure that the disk has room for these bytes, where the file system can promise that.
    void reserve(qint64 offset, qint64 length);
    void resize(qint64 size);
    void sync();

    bool try_lock(ByteRange range, LockKind kind);
    /// Waits for the lock as long as it takes. False where the system refused it for another reason than that it is
    /// held, as a share's client may. A share's client cannot be interrupted while it waits for its server.
    bool lock_when_free(ByteRange range, LockKind kind);
    /// Whether another open file holds a lock that overlaps the range. It needs no right to write.
    bool is_locked_elsewhere(ByteRange range) const;
    /// False when the system could not give the lock up. A share's client that has lost track of a lock then keeps it
    /// in its own books, and refuses it to every other file open through it, until this file is closed.
    bool unlock(ByteRange range) noexcept;

private:
    DiskFile() = default;
    bool open(const QString& path, Access access);
    bool open_alone(std::optional<quint64> inode = std::nullopt);
    void close() noexcept;

    QString path_;
    QByteArray native_path_;
    int descriptor_ = -1;
    bool writable_ = false;
    int alone_ = -1;          ///< Which flags of a `ReadAlone` open it took.
    quint64 alone_inode_ = 0; ///< Of the file that it took them for.
};

class HeldLocks;

/// Opens files for locks, so that the locks that are let go of at one time lie on an open file of their own. A file
/// that gave up all its exclusive locks is kept for the next ones, and one that failed to give one up is closed, which
/// surely frees its locks. Opening few files matters on a share, where each open may let the client cache the file
/// again. Shared locks are given up by closing their file: a share's client lets programs of one computer that read a
/// file use one open of the server's, and a byte given up through it goes for each of them, while closing gives up
/// only the closing program's locks.
class LockSource : public std::enable_shared_from_this<LockSource> {
public:
    /// For the file that `file` has open.
    static std::shared_ptr<LockSource> of(const DiskFile& file);
    /// Takes a file opened `ReadAlone` that holds no lock yet for the first shared locks. Exclusive ones are taken on
    /// files opened for writing alone where `may_write`, and where the system refuses that, they are refused so.
    static std::shared_ptr<LockSource> of(DiskFile&& file, bool may_write);
    /// For locks of that kind. Empty when the path leads to another file by now, or to none.
    std::optional<HeldLocks> open(LockKind kind);
    /// A lock waited for is asked for at once, without a try first: on a share, where a lock is often held by another
    /// station and a try costs as much as a request that waits.
    void ask_at_once() { asks_at_once_ = true; }

private:
    friend class HeldLocks;
    LockSource(const DiskFile& file, bool writable);
    std::optional<DiskFile> take_file(LockKind kind);
    void give_back(LockKind kind, DiskFile file);

    QString path_;
    bool writable_;
    quint64 inode_;
    std::vector<DiskFile> spare_[2]; ///< By kind.
    bool asks_at_once_ = false;
};

/// Locks of one kind on a file of their own, which go all at once when it is let go of or destroyed. Each of them is
/// given up as it is let go of, and none outlives the whole, wherever the file lies. Locks of one file must not
/// overlap, since a share neither turns a lock of one kind into the other nor lays one over another.
class HeldLocks {
public:
    HeldLocks(HeldLocks&& other) noexcept;
    HeldLocks& operator=(HeldLocks&& other) noexcept;
    ~HeldLocks() { let_go(); }

    /// Open while it holds a lock.
    const DiskFile& file() const { return *file_; }
    bool holds_any() const { return !held_.empty(); }

    /// One that has let go of all its locks takes a file anew; false, too, where the path leads to another file by now.
    bool try_lock(ByteRange range);
    /// Waits for a lock while the patience lasts, calling `waiting` now and then. Where it holds no other lock, the
    /// system is asked to grant it as soon as it is free, by a thread of its own, in place of trying again and again:
    /// on a share each try is a round trip that the holder's own requests wait behind, and the lock is granted the
    /// moment it is given up. A request whose patience runs out is left to that thread with its file, which gives the
    /// lock up once granted and closes the file, unless a later wait of the program for the same lock of that file has
    /// taken the request up meanwhile: so a lock whose patience runs out again and again leaves one request pending,
    /// one thread and one file, not one for each try.
    bool try_lock(ByteRange range, std::chrono::milliseconds patience, const std::function<void()>& waiting = {});
    /// Gives up that lock at once where the system allows it, and surely with the last of them. A shared lock goes only
    /// with the last.
    void let_go(ByteRange range) noexcept;
    void let_go() noexcept;

private:
    friend class LockSource;
    HeldLocks(std::shared_ptr<LockSource> source, LockKind kind, DiskFile file);
    bool has_file();
    /// Empty where the system would not wait for it, or the file could not be taken anew after a refusal.
    std::optional<bool> wait_for_lock(ByteRange range, std::chrono::steady_clock::time_point deadline,
                                      const std::function<void()>& waiting);
    bool poll_for_lock(ByteRange range, std::chrono::steady_clock::time_point deadline,
                       const std::function<void()>& waiting);

    std::shared_ptr<LockSource> source_;
    LockKind kind_;
    std::optional<DiskFile> file_;
    std::map<qint64, qint64> held_; ///< The length by the first byte.
    bool failed_ = false;           ///< It failed to give a lock up.
};

/// Unlike QFile::exists, this throws when it cannot tell.
bool file_exists(const QString& path);
/// Whether the name in the folder is a link that leads to no file in the folder.
bool leads_out_of(const QString& folder, const QString& name);
void rename_file(const QString& from, const QString& to);
/// Makes the creations, renames and removals in a folder durable.
void sync_folder(const QString& path);

[[noreturn]] void throw_damaged(const QString& path, const QString& detail);

}
