#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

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
    /// `Read` opens for reading only, also where writing is allowed.
    enum class Access { Read, Write, WriteIfAllowed, CreateIfMissing, Replace };

    DiskFile(const QString& path, Access access);
    /// Empty when the file is missing, or when rights or the medium forbid that access.
    static std::optional<DiskFile> try_open(const QString& path, Access access);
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
    /// Keeps trying for that long, and calls `waiting` before each new try.
    bool try_lock(ByteRange range, LockKind kind, std::chrono::milliseconds patience,
                  const std::function<void()>& waiting = {});
    /// Whether another open file holds a lock that overlaps the range. It needs no right to write.
    bool is_locked_elsewhere(ByteRange range) const;
    void unlock(ByteRange range) noexcept;

private:
    DiskFile() = default;
    bool open(const QString& path, Access access);

    QString path_;
    QByteArray native_path_;
    int descriptor_ = -1;
    bool writable_ = false;
};

/// Unlike QFile::exists, this throws when it cannot tell.
bool file_exists(const QString& path);
void rename_file(const QString& from, const QString& to);
/// Makes the creations, renames and removals in a folder durable.
void sync_folder(const QString& path);

[[noreturn]] void throw_damaged(const QString& path, const QString& detail);

}
