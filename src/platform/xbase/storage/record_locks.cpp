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

[[noreturn]] void throw_table_busy(const QString& path) {
    throw LockError("Se souborem " + path + " pracuje jiný uživatel. Zkuste to za chvíli.");
}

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
        throw_table_busy(file.path());
}

/// Without the right to lock a table exclusively, only that nobody else has it open can be seen, and kept so for
/// what matters: nobody locks its records, nor has it exclusively, while the shared locks last.
void RecordLocks::mark_held(DiskFile& file) const {
    // A share takes our own mark for another's when it is asked about the byte.
    file.unlock(open_lock);
    const bool alone = !file.is_locked_elsewhere(open_lock);
    mark_open(file, LockKind::Shared);
    if (!alone || !file.try_lock(range_of(whole_table), LockKind::Shared))
        throw_table_busy(file.path());
}

/// A share neither turns a lock of one kind into the other nor splits one, so the marks are given up and taken anew.
bool RecordLocks::remark_open(LockKind kind) {
    file_->unlock(open_lock);
    if (file_->try_lock(open_lock, kind))
        return true;
    file_->try_lock(open_lock, LockKind::Shared);
    return false;
}

void RecordLocks::begin_exclusive() {
    if (exclusive_ == 0) {
        if (access_ == DiskFile::Access::Read)
            mark_held(*file_);
        else if (!remark_open(LockKind::Exclusive))
            throw_table_busy(file_->path());
    }
    ++exclusive_;
}

void RecordLocks::end_exclusive() noexcept {
    if (--exclusive_ > 0 || !file_)
        return;
    if (access_ == DiskFile::Access::Read) {
        file_->unlock(range_of(whole_table));
        return;
    }
    try {
        remark_open(LockKind::Shared);
    } catch (const Error&) {
        // The table stays open unmarked, as one that another program has open.
    }
}

bool RecordLocks::take(int what, std::chrono::milliseconds patience) {
    if (!holds(what)) {
        // Locks of one file must not overlap on a share: the whole table is locked around the records that are.
        std::vector<ByteRange> parts;
        if (what != whole_table) {
            parts.push_back(range_of(what));
        } else {
            qint64 start = header_lock;
            for (const auto& [piece, length] : pieces_) {
                if (piece > start)
                    parts.push_back({start, piece - start});
                start = piece + length;
            }
            if (start < locks_end)
                parts.push_back({start, locks_end - start});
        }
        for (size_t taken = 0; taken < parts.size(); ++taken) {
            if (!file_->try_lock(parts[taken], LockKind::Exclusive, patience)) {
                for (size_t back = 0; back < taken; ++back) {
                    file_->unlock(parts[back]);
                    pieces_.erase(parts[back].start);
                }
                return false;
            }
            pieces_[parts[taken].start] = parts[taken].length;
        }
    }
    ++held_[what];
    return true;
}

void RecordLocks::release(int what) {
    if (--held_[what] > 0)
        return;
    held_.erase(what);
    if (held_.contains(whole_table))
        return;
    if (what != whole_table) {
        // Without the whole table the pieces are those of the records held, so only this record's goes: a save that
        // releases thousands at its end must not look at all of them for each.
        const ByteRange range = range_of(what);
        if (const auto piece = pieces_.find(range.start); piece != pieces_.end() && piece->second == range.length) {
            if (file_)
                file_->unlock(range);
            pieces_.erase(piece);
        }
        return;
    }
    // Each lock goes whole, as it was taken; a record's that is still held stays.
    for (auto piece = pieces_.begin(); piece != pieces_.end();) {
        if (piece->second == 1 && held_.contains(int(piece->first - header_lock))) {
            ++piece;
            continue;
        }
        if (file_)
            file_->unlock({piece->first, piece->second});
        piece = pieces_.erase(piece);
    }
}

void RecordLocks::move_to(quint64 inode) {
    if (inode == inode_)
        return;
    DiskFile file(path_, access_);
    mark_open(file, exclusive_ > 0 && access_ != DiskFile::Access::Read ? LockKind::Exclusive : LockKind::Shared);
    if (exclusive_ > 0 && access_ == DiskFile::Access::Read)
        mark_held(file);
    for (const auto& [start, length] : pieces_)
        if (!file.try_lock({start, length}, LockKind::Exclusive))
            throw_record_locked(file.path());
    inode_ = file.stamp().inode;
    file_ = std::move(file);
}

}
