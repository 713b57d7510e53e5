#include "platform/xbase/storage/disk_file.h"

#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bitset>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace vorn {
namespace {

constexpr mode_t everyone_reads_and_writes = 0666; // Less the umask.

[[noreturn]] void fail(const char* action, const QString& path) {
    throw refusal(path, action, errno);
}

bool is_refusal(int code) {
    return code == EACCES || code == EROFS || code == EPERM;
}

FileStamp stamp_from(const struct stat& status) {
    constexpr qint64 nanoseconds = 1'000'000'000;
    const quint64 modified = quint64(status.st_mtim.tv_sec) * nanoseconds + status.st_mtim.tv_nsec;
    return {status.st_size, qint64(modified), status.st_ino};
}

std::optional<FileStamp> stamp_of(const QByteArray& native_path, const QString& path) {
    struct stat status;
    if (::stat(native_path.constData(), &status) == 0)
        return stamp_from(status);
    if (errno != ENOENT)
        fail("číst", path);
    return std::nullopt;
}

/// Flags that change nothing for a file that is only read and locked. Each pairing of them but none gives an open for
/// reading of its own, and where those run out, one for reading and writing, which needs the right to write.
constexpr int alone_flags[] = {
    O_NONBLOCK,           O_APPEND,           O_NONBLOCK | O_APPEND,           O_DSYNC,
    O_DSYNC | O_NONBLOCK, O_DSYNC | O_APPEND, O_DSYNC | O_NONBLOCK | O_APPEND, O_SYNC,
    O_SYNC | O_NONBLOCK,  O_SYNC | O_APPEND,  O_SYNC | O_NONBLOCK | O_APPEND,
};
constexpr int alone_ways = 2 * std::size(alone_flags);

int flags_of_alone(int way) {
    const int access = way < int(std::size(alone_flags)) ? O_RDONLY : O_RDWR;
    return access | alone_flags[way % std::size(alone_flags)];
}

/// The ways of opening alone that this program uses now, by file.
class OpenAlone {
public:
    /// -1 when none is left.
    int take(quint64 inode) {
        const std::lock_guard guard(mutex_);
        auto& taken = taken_[inode];
        for (int way = 0; way < alone_ways; ++way)
            if (!taken.test(way)) {
                taken.set(way);
                return way;
            }
        return -1;
    }

    void give_back(quint64 inode, int way) noexcept {
        const std::lock_guard guard(mutex_);
        const auto found = taken_.find(inode);
        if (found == taken_.end())
            return;
        found->second.reset(way);
        if (found->second.none())
            taken_.erase(found);
    }

private:
    std::mutex mutex_;
    std::map<quint64, std::bitset<alone_ways>> taken_;
};

OpenAlone& open_alone_ways() {
    // Never destroyed: a thread that waits for a lock may close its file while the program ends.
    static auto* ways = new OpenAlone;
    return *ways;
}

bool set_lock(int descriptor, ByteRange range, short type) {
    struct flock request = {.l_type = type, .l_whence = SEEK_SET, .l_start = range.start, .l_len = range.length};
    return ::fcntl(descriptor, F_OFD_SETLK, &request) == 0;
}

}

DiskFile::DiskFile(const QString& path, Access access) {
    if (!open(path, access))
        fail(access == Access::WriteIfAllowed || access == Access::Read || access == Access::ReadAlone
                 ? "otevřít"
                 : "otevřít pro zápis",
             path);
}

std::optional<DiskFile> DiskFile::try_open(const QString& path, Access access) {
    DiskFile file;
    if (file.open(path, access))
        return file;
    if (errno != ENOENT && !is_refusal(errno))
        fail("otevřít", path);
    return std::nullopt;
}

std::optional<DiskFile> DiskFile::try_open_alone(const QString& path, quint64 inode) {
    DiskFile file;
    file.path_ = path;
    file.native_path_ = QFile::encodeName(path);
    if (file.open_alone(inode))
        return file;
    if (errno != ENOENT && !is_refusal(errno))
        fail("otevřít", path);
    return std::nullopt;
}

std::optional<DiskFile> DiskFile::try_open_in_folder(const QString& folder, const QString& name) {
    DiskFile file;
    file.path_ = folder + '/' + name;
    file.native_path_ = QFile::encodeName(file.path_);
    file.writable_ = true;
    // Without following a link, so that no link put there meanwhile leads the write elsewhere.
    file.descriptor_ = ::open(file.native_path_.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (file.descriptor_ < 0 && errno == ELOOP) {
        if (leads_out_of(folder, name))
            throw FileError(file.path_, "vede mimo složku.");
        file.descriptor_ = ::open(QFile::encodeName(QFileInfo(file.path_).canonicalFilePath()).constData(),
                                  O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    }
    if (file.descriptor_ >= 0)
        return file;
    if (errno != ENOENT)
        fail("otevřít pro zápis", file.path_);
    return std::nullopt;
}

DiskFile DiskFile::open_in_folder(const QString& folder, const QString& name) {
    auto file = try_open_in_folder(folder, name);
    if (!file)
        fail("otevřít pro zápis", folder + '/' + name);
    return std::move(*file);
}

bool DiskFile::open(const QString& path, Access access) {
    path_ = path;
    native_path_ = QFile::encodeName(path);
    if (access == Access::ReadAlone)
        return open_alone();
    if (access == Access::Read) {
        descriptor_ = ::open(native_path_.constData(), O_RDONLY | O_CLOEXEC);
        writable_ = false;
        return descriptor_ >= 0;
    }
    if (access == Access::WriteOnly) {
        descriptor_ = ::open(native_path_.constData(), O_WRONLY | O_CLOEXEC);
        writable_ = true;
        return descriptor_ >= 0;
    }
    const int creation = access == Access::Replace           ? O_CREAT | O_TRUNC
                         : access == Access::CreateIfMissing ? O_CREAT
                                                             : 0;
    descriptor_ = ::open(native_path_.constData(), O_RDWR | O_CLOEXEC | creation, everyone_reads_and_writes);
    writable_ = descriptor_ >= 0;
    if (!writable_ && access == Access::WriteIfAllowed && is_refusal(errno))
        descriptor_ = ::open(native_path_.constData(), O_RDONLY | O_CLOEXEC);
    return descriptor_ >= 0;
}

bool DiskFile::open_alone(std::optional<quint64> inode) {
    writable_ = false;
    // The way is taken for the file found at the path, and the file opened there must be that one. Each look costs a
    // share a round trip, so a file whose inode is known is not looked for first.
    for (int attempt = 0; attempt < (inode ? 1 : 3); ++attempt) {
        const auto found = inode ? std::optional(FileStamp{.inode = *inode}) : stamp_of(native_path_, path_);
        if (!found) {
            errno = ENOENT;
            return false;
        }
        alone_ = open_alone_ways().take(found->inode);
        if (alone_ < 0) {
            errno = EMFILE;
            return false;
        }
        alone_inode_ = found->inode;
        descriptor_ = ::open(native_path_.constData(), flags_of_alone(alone_) | O_CLOEXEC);
        struct stat status;
        if (descriptor_ >= 0 && ::fstat(descriptor_, &status) == 0 && status.st_ino == alone_inode_)
            return true;
        const int error = descriptor_ >= 0 ? ENOENT : errno;
        const bool for_writing = (flags_of_alone(alone_) & O_ACCMODE) == O_RDWR;
        close();
        if (error != ENOENT) {
            errno = for_writing && is_refusal(error) ? EMFILE : error;
            return false;
        }
    }
    errno = ENOENT;
    return false;
}

void DiskFile::close() noexcept {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    // Only once it is closed may another open take its way.
    if (alone_ >= 0)
        open_alone_ways().give_back(alone_inode_, std::exchange(alone_, -1));
}

DiskFile::DiskFile(DiskFile&& other) noexcept
    : path_(other.path_), native_path_(other.native_path_), descriptor_(std::exchange(other.descriptor_, -1)),
      writable_(other.writable_), alone_(std::exchange(other.alone_, -1)), alone_inode_(other.alone_inode_) {}

DiskFile& DiskFile::operator=(DiskFile other) noexcept {
    path_ = other.path_;
    native_path_ = other.native_path_;
    writable_ = other.writable_;
    std::swap(descriptor_, other.descriptor_);
    std::swap(alone_, other.alone_);
    std::swap(alone_inode_, other.alone_inode_);
    return *this;
}

DiskFile::~DiskFile() {
    close();
}

FileStamp DiskFile::stamp() const {
    struct stat status;
    if (::fstat(descriptor_, &status) != 0)
        fail("číst", path_);
    return stamp_from(status);
}

qint64 DiskFile::size() const {
    // One read for each probe: a read that comes back short has met the end, and on a share each costs a round trip.
    constexpr qint64 probe = 64 * 1024;
    QByteArray beyond(probe, Qt::Uninitialized);
    qint64 size = stamp().size;
    for (;;) {
        const ssize_t count = ::pread(descriptor_, beyond.data(), probe, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            fail("číst", path_);
        size += count;
        if (count < probe)
            return size;
    }
}

bool DiskFile::is_in_place() const {
    const auto found = stamp_at_path();
    return found && found->inode == stamp().inode;
}

std::optional<FileStamp> DiskFile::stamp_at_path() const {
    return stamp_of(native_path_, path_);
}

QByteArray DiskFile::read(qint64 offset, qint64 length) const {
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        const ssize_t count = ::pread(descriptor_, bytes.data() + done, length - done, offset + done);
        if (count == 0)
            break;
        if (count > 0)
            done += count;
        else if (errno != EINTR)
            fail("číst", path_);
    }
    bytes.truncate(done);
    return bytes;
}

void DiskFile::write(qint64 offset, QByteArrayView bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t count = ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done, offset + done);
        if (count > 0)
            done += count;
        else if (count == 0 || errno != EINTR)
            fail("zapsat", path_);
    }
}

void DiskFile::reserve(qint64 offset, qint64 length) {
    if (::fallocate(descriptor_, FALLOC_FL_KEEP_SIZE, offset, length) != 0 && (errno == ENOSPC || errno == EDQUOT))
        fail("zapsat", path_);
}

void DiskFile::resize(qint64 size) {
    if (::ftruncate(descriptor_, size) != 0)
        fail("zapsat", path_);
}

void DiskFile::sync() {
    if (::fdatasync(descriptor_) != 0)
        fail("zapsat", path_);
}

bool DiskFile::try_lock(ByteRange range, LockKind kind) {
    if (kind == LockKind::Exclusive && !writable_) { // The system refused to open it for writing.
        errno = EACCES;
        fail("zapsat", path_);
    }
    if (set_lock(descriptor_, range, kind == LockKind::Shared ? F_RDLCK : F_WRLCK))
        return true;
    if (errno != EAGAIN && errno != EACCES)
        fail("uzamknout", path_);
    return false;
}

bool DiskFile::lock_when_free(ByteRange range, LockKind kind) {
    struct flock request = {.l_type = short(kind == LockKind::Shared ? F_RDLCK : F_WRLCK),
                            .l_whence = SEEK_SET,
                            .l_start = range.start,
                            .l_len = range.length};
    int result;
    do
        result = ::fcntl(descriptor_, F_OFD_SETLKW, &request);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool DiskFile::is_locked_elsewhere(ByteRange range) const {
    struct flock request = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = range.start, .l_len = range.length};
    if (::fcntl(descriptor_, F_OFD_GETLK, &request) != 0)
        fail("číst", path_);
    return request.l_type != F_UNLCK;
}

bool DiskFile::unlock(ByteRange range) noexcept {
    return set_lock(descriptor_, range, F_UNLCK);
}

std::shared_ptr<LockSource> LockSource::of(const DiskFile& file) {
    return std::shared_ptr<LockSource>(new LockSource(file, file.is_writable()));
}

LockSource::LockSource(const DiskFile& file, bool writable)
    : path_(file.path()), writable_(writable), inode_(file.stamp().inode) {}

std::shared_ptr<LockSource> LockSource::of(DiskFile&& file, bool may_write) {
    auto source = std::shared_ptr<LockSource>(new LockSource(file, may_write));
    source->spare_[int(LockKind::Shared)].push_back(std::move(file));
    return source;
}

std::optional<HeldLocks> LockSource::open(LockKind kind) {
    auto file = take_file(kind);
    if (!file)
        return std::nullopt;
    return HeldLocks(shared_from_this(), kind, std::move(*file));
}

std::optional<DiskFile> LockSource::take_file(LockKind kind) {
    if (auto& spare = spare_[int(kind)]; !spare.empty()) {
        DiskFile file = std::move(spare.back());
        spare.pop_back();
        return file;
    }
    // Exclusive locks lie on files opened for writing alone; a shared lock needs the right to read.
    const auto access = kind == LockKind::Shared ? DiskFile::Access::ReadAlone
                        : writable_              ? DiskFile::Access::WriteOnly
                                                 : DiskFile::Access::Read;
    auto file = access == DiskFile::Access::ReadAlone ? DiskFile::try_open_alone(path_, inode_)
                                                      : DiskFile::try_open(path_, access);
    if (!file && access == DiskFile::Access::WriteOnly && is_refusal(errno))
        file = DiskFile::try_open(path_, DiskFile::Access::Read); // Whose exclusive try says why it cannot be.
    if (!file || file->stamp().inode != inode_)
        return std::nullopt;
    return file;
}

void LockSource::give_back(LockKind kind, DiskFile file) {
    constexpr size_t kept = 8;
    if (auto& spare = spare_[int(kind)]; kind == LockKind::Exclusive && spare.size() < kept)
        spare.push_back(std::move(file));
}

HeldLocks::HeldLocks(std::shared_ptr<LockSource> source, LockKind kind, DiskFile file)
    : source_(std::move(source)), kind_(kind), file_(std::move(file)) {}

HeldLocks::HeldLocks(HeldLocks&& other) noexcept
    : source_(std::move(other.source_)), kind_(other.kind_), file_(std::exchange(other.file_, std::nullopt)),
      held_(std::exchange(other.held_, {})), failed_(std::exchange(other.failed_, false)) {}

HeldLocks& HeldLocks::operator=(HeldLocks&& other) noexcept {
    if (this != &other) {
        let_go();
        source_ = std::move(other.source_);
        kind_ = other.kind_;
        file_ = std::exchange(other.file_, std::nullopt);
        held_ = std::exchange(other.held_, {});
        failed_ = std::exchange(other.failed_, false);
    }
    return *this;
}

bool HeldLocks::has_file() {
    if (!file_)
        file_ = source_->take_file(kind_);
    return file_.has_value();
}

bool HeldLocks::try_lock(ByteRange range) {
    if (!has_file() || !file_->try_lock(range, kind_))
        return false;
    held_[range.start] = range.length;
    return true;
}

bool HeldLocks::try_lock(ByteRange range, std::chrono::milliseconds patience, const std::function<void()>& waiting) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const bool may_wait = patience > std::chrono::milliseconds(0);
    // On a share a request that waits costs one round trip, as a try does.
    const bool at_once = may_wait && held_.empty() && source_->asks_at_once_ && has_file();
    if (!at_once && try_lock(range))
        return true;
    if (!may_wait || !file_)
        return false;
    if (held_.empty())
        if (const auto granted = wait_for_lock(range, deadline, waiting))
            return *granted;
    return poll_for_lock(range, deadline, waiting);
}

namespace {

/// A lock that a thread of its own asks the system for, on a file that it holds until the request is answered.
struct LockRequest {
    std::optional<DiskFile> file;
    std::condition_variable answered;
    bool waited_for = true; ///< Whoever waits takes the answer; one that nobody waits for gives the lock up at once.
    bool done = false;
    bool granted = false;
};

/// Which file, which bytes, which kind and which access: a request of one such may stand for another's.
struct RequestKey {
    QString path;
    quint64 inode;
    bool writable;
    LockKind kind;
    qint64 start;
    qint64 length;

    bool operator<(const RequestKey& other) const {
        return std::tie(path, inode, writable, kind, start, length) <
               std::tie(other.path, other.inode, other.writable, other.kind, other.start, other.length);
    }
};

/// The requests of the program that are not answered yet. One whose patience ran out stays until it is answered, and
/// the next wait for the same lock takes it up, in place of a thread and a file of its own: tries that run out again
/// and again leave one request behind, not one for each.
class PendingRequests {
public:
    std::mutex mutex; ///< Guards this and every request in it.

    /// One that nobody waits for, now waited for; empty where there is none.
    std::shared_ptr<LockRequest> take_up(const RequestKey& key) {
        const auto [first, last] = pending_.equal_range(key);
        for (auto found = first; found != last; ++found)
            if (!found->second->waited_for) {
                found->second->waited_for = true;
                return found->second;
            }
        return nullptr;
    }

    void add(const RequestKey& key, std::shared_ptr<LockRequest> request) { pending_.emplace(key, std::move(request)); }

    void remove(const RequestKey& key, const LockRequest* request) {
        const auto [first, last] = pending_.equal_range(key);
        for (auto found = first; found != last; ++found)
            if (found->second.get() == request)
                return void(pending_.erase(found));
    }

private:
    std::multimap<RequestKey, std::shared_ptr<LockRequest>> pending_;
};

PendingRequests& pending_requests() {
    // Never destroyed: a thread that waits for a lock may answer while the program ends.
    static auto* requests = new PendingRequests;
    return *requests;
}

}

std::optional<bool> HeldLocks::wait_for_lock(ByteRange range, std::chrono::steady_clock::time_point deadline,
                                             const std::function<void()>& waiting) {
    using namespace std::chrono_literals;
    constexpr auto shown_every = 50ms;
    auto& pending = pending_requests();
    const RequestKey key{source_->path_, source_->inode_, source_->writable_, kind_, range.start, range.length};
    std::unique_lock guard(pending.mutex);
    auto request = pending.take_up(key);
    if (request) {
        guard.unlock();
        std::optional<DiskFile> unused = std::exchange(file_, std::nullopt);
        if (unused)
            source_->give_back(kind_, std::move(*unused));
        guard.lock();
    } else {
        request = std::make_shared<LockRequest>();
        request->file = std::exchange(file_, std::nullopt);
        try {
            std::thread([request, range, kind = kind_, key] {
                const bool granted = request->file->lock_when_free(range, kind);
                auto& pending = pending_requests();
                std::unique_lock guard(pending.mutex);
                request->done = true;
                request->granted = granted;
                if (request->waited_for) {
                    request->answered.notify_all();
                    return;
                }
                pending.remove(key, request.get());
                std::optional<DiskFile> closing = std::exchange(request->file, std::nullopt);
                guard.unlock();
                if (granted)
                    closing->unlock(range);
                // Closing it frees whatever it still holds.
            }).detach();
        } catch (const std::system_error&) {
            file_ = std::move(request->file); // No thread to wait in: it tries again and again instead.
            return std::nullopt;
        }
        pending.add(key, request);
    }
    while (!request->done) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            request->waited_for = false; // The next wait for this lock takes it up.
            return false;
        }
        request->answered.wait_for(guard, std::min<std::chrono::steady_clock::duration>(deadline - now, shown_every));
        if (!request->done && waiting) {
            guard.unlock();
            waiting();
            guard.lock();
        }
    }
    pending.remove(key, request.get());
    std::optional<DiskFile> answered = std::exchange(request->file, std::nullopt);
    guard.unlock();
    if (request->granted) {
        file_ = std::move(answered);
        held_[range.start] = range.length;
        return true;
    }
    // A share's server may have granted what its client reports as refused: the file is closed, which frees it, and
    // the rest of the wait tries on another.
    answered.reset();
    if (!has_file())
        return false;
    return std::nullopt;
}

bool HeldLocks::poll_for_lock(ByteRange range, std::chrono::steady_clock::time_point deadline,
                              const std::function<void()>& waiting) {
    using namespace std::chrono_literals;
    constexpr auto reopen_interval = 100ms;
    auto tried_since = std::chrono::steady_clock::now();
    for (auto pause = 50us; !try_lock(range); pause = std::min(pause + 50us, 2000us)) {
        // A share's server may have granted a try that its client took for a refusal, and then refuse the file's
        // further tries. So a file that holds nothing else and has been refused for a while is closed, which frees
        // whatever it got, and the next try takes another. Not after every try: on a share each new file costs round
        // trips to the server that the station holding the lock waits behind.
        const auto now = std::chrono::steady_clock::now();
        if (held_.empty() && now - tried_since >= reopen_interval) {
            file_.reset();
            tried_since = now;
        }
        if (now >= deadline)
            return false;
        if (waiting)
            waiting();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

void HeldLocks::let_go(ByteRange range) noexcept {
    const auto found = held_.find(range.start);
    if (found == held_.end() || found->second != range.length || kind_ == LockKind::Shared)
        return;
    if (held_.size() == 1)
        return let_go();
    held_.erase(found);
    failed_ = !file_->unlock(range) || failed_;
}

void HeldLocks::let_go() noexcept {
    if (!file_)
        return;
    DiskFile file = std::move(*file_);
    file_.reset();
    if (kind_ == LockKind::Shared && !std::exchange(held_, {}).empty())
        return; // Closing the file frees its locks.
    for (const auto& [start, length] : std::exchange(held_, {}))
        failed_ = !file.unlock({start, length}) || failed_;
    if (std::exchange(failed_, false))
        return; // Closing the file frees what it still holds.
    try {
        source_->give_back(kind_, std::move(file));
    } catch (...) {
        // Closed instead.
    }
}

bool file_exists(const QString& path) {
    return stamp_of(QFile::encodeName(path), path).has_value();
}

bool leads_out_of(const QString& folder, const QString& name) {
    const QFileInfo entry(folder + '/' + name);
    if (!entry.isSymLink())
        return false;
    const QString target = entry.canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return target.isEmpty() || root.isEmpty() || !target.startsWith(root + '/');
}

void rename_file(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fail("nahradit", to);
}

void sync_folder(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        fail("otevřít", path);
    const int code = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    errno = code;
    if (code != 0 && code != EINVAL) // Some network file systems have nothing to sync in a folder.
        fail("zapsat", path);
}

void throw_damaged(const QString& path, const QString& detail) {
    throw FileError(path, "je poškozen, " + detail + ".");
}

}
