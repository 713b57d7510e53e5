#include "platform/xbase/storage/record_locks.h"

#include "platform/xbase/errors.h"

#include <QFileInfo>
#include <mutex>
#include <set>

namespace vorn {
namespace {

constexpr ByteRange open_lock{lock_area};
constexpr qint64 header_lock = lock_area + 2;
constexpr qint64 locks_end = header_lock + (qint64(1) << 31);

ByteRange range_of(int what) {
    return what == RecordLocks::whole_table ? ByteRange{header_lock, locks_end - header_lock}
                                            : ByteRange{header_lock + what};
}

struct Everywhere {
    std::mutex mutex;
    std::set<RecordLocks*> locks;
};

Everywhere& everywhere() {
    static Everywhere all;
    return all;
}

}

RecordLocks::RecordLocks(const QString& path, bool only_read)
    : path_(path), access_(only_read ? DiskFile::Access::Read : DiskFile::Access::WriteIfAllowed),
      file_(DiskFile(path, access_)), inode_(file_->stamp().inode) {
    mark_open(*file_, LockKind::Shared);
    const std::scoped_lock guard(everywhere().mutex);
    everywhere().locks.insert(this);
}

RecordLocks::~RecordLocks() {
    const std::scoped_lock guard(everywhere().mutex);
    everywhere().locks.erase(this);
}

void RecordLocks::let_go_of(const QString& real_path) {
    const std::scoped_lock guard(everywhere().mutex);
    for (RecordLocks* locks : everywhere().locks) {
        if (locks->file_ && QFileInfo(locks->path_).canonicalFilePath() == real_path) {
            locks->file_.reset();
            locks->inode_ = 0;
        }
    }
}

void RecordLocks::mark_open(DiskFile& file, LockKind kind) const {
    if (!file.try_lock(open_lock, kind))
        throw LockError("Se souborem " + file.path() + " pracuje jiný uživatel. Zkuste to za chvíli.");
}

/// Without the right to lock a table exclusively, only that nobody else has it open can be seen, and kept so for
/// what matters: nobody locks its records, nor has it exclusively, while the shared locks last.
void RecordLocks::mark_held(DiskFile& file) const {
    if (file.is_locked_elsewhere(open_lock) || !file.try_lock(range_of(whole_table), LockKind::Shared))
        throw LockError("Se souborem " + file.path() + " pracuje jiný uživatel. Zkuste to za chvíli.");
}

void RecordLocks::begin_exclusive() {
    if (access_ == DiskFile::Access::Read)
        mark_held(*file_);
    else
        mark_open(*file_, LockKind::Exclusive);
    ++exclusive_;
}

void RecordLocks::end_exclusive() {
    if (--exclusive_ > 0 || !file_)
        return;
    if (access_ == DiskFile::Access::Read)
        file_->unlock(range_of(whole_table));
    else
        file_->share(open_lock);
}

bool RecordLocks::take(int what, std::chrono::milliseconds patience) {
    if (!holds(what) && !file_->try_lock(range_of(what), LockKind::Exclusive, patience))
        return false;
    ++held_[what];
    return true;
}

void RecordLocks::release(int what) {
    if (--held_[what] > 0)
        return;
    held_.erase(what);
    if (held_.contains(whole_table) || !file_)
        return;
    if (what != whole_table) {
        file_->unlock(range_of(what));
        return;
    }
    qint64 start = header_lock;
    for (const auto& [kept, count] : held_) {
        if (header_lock + kept > start)
            file_->unlock({start, header_lock + kept - start});
        start = header_lock + kept + 1;
    }
    file_->unlock({start, locks_end - start});
}

void RecordLocks::move_to(quint64 inode) {
    if (inode == inode_)
        return;
    DiskFile file(path_, access_);
    mark_open(file, exclusive_ > 0 && access_ != DiskFile::Access::Read ? LockKind::Exclusive : LockKind::Shared);
    if (exclusive_ > 0 && access_ == DiskFile::Access::Read)
        mark_held(file);
    for (const auto& [what, count] : held_)
        if (!file.try_lock(range_of(what), LockKind::Exclusive))
            throw_record_locked(file.path());
    inode_ = file.stamp().inode;
    file_ = std::move(file);
}

}
