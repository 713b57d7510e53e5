#include "platform/xbase/storage/record_locks.h"

#include "platform/xbase/errors.h"
#include "platform/xbase/storage/open_everywhere.h"

namespace vorn {
namespace {

constexpr ByteRange open_lock{lock_area};
constexpr qint64 header_lock = lock_area + 2;
constexpr qint64 locks_end = header_lock + (qint64(1) << 31);

[[noreturn]] void throw_table_busy(const QString& path) {
    throw LockError("Se souborem " + path + " pracuje jiný uživatel. Zkuste to za chvíli.");
}

OpenEverywhere<RecordLocks>& everywhere() {
    static OpenEverywhere<RecordLocks> all;
    return all;
}

}

ByteRange RecordLocks::range_of(int what) {
    return what == whole_table ? ByteRange{header_lock, locks_end - header_lock} : ByteRange{header_lock + what};
}

RecordLocks::RecordLocks(const QString& path, bool only_read, std::optional<quint64> inode)
    : path_(path), access_(only_read ? DiskFile::Access::Read : DiskFile::Access::WriteIfAllowed) {
    open_file(inode);
    mark_open(LockKind::Shared);
    everywhere().add(*this);
}

RecordLocks::~RecordLocks() {
    everywhere().remove(*this);
}

void RecordLocks::let_go_of(const QString& real_path) {
    everywhere().at(real_path, [](RecordLocks& locks) {
        if (!locks.source_)
            return;
        // The pieces stay listed, to be taken anew on the new file.
        locks.mark_.reset();
        for (auto& [start, piece] : locks.pieces_)
            piece.locks->let_go();
        locks.source_.reset();
        locks.inode_ = 0;
    });
}

void RecordLocks::open_file(std::optional<quint64> inode) {
    // For the mark.
    auto found = inode ? DiskFile::try_open_alone(path_, *inode) : std::nullopt;
    DiskFile file = found ? std::move(*found) : DiskFile(path_, DiskFile::Access::ReadAlone);
    inode_ = file.stamp().inode;
    source_ = LockSource::of(std::move(file), access_ != DiskFile::Access::Read);
}

HeldLocks RecordLocks::new_locks(LockKind kind) {
    auto locks = source_ ? source_->open(kind) : std::nullopt;
    if (!locks)
        throw_table_busy(path_); // It is being replaced.
    return std::move(*locks);
}

void RecordLocks::mark_open(LockKind kind) {
    mark_ = new_locks(kind);
    if (!mark_->try_lock(open_lock))
        throw_table_busy(path_);
}

/// Without the right to lock a table exclusively, only that nobody else has it open can be seen, and kept so for
/// what matters: nobody locks its records, nor has it exclusively, while the shared locks last.
void RecordLocks::mark_held() {
    // A share takes our own mark for another's when it is asked about the byte, as every system takes the mark of
    // another open file of ours.
    mark_.reset();
    mark_ = new_locks(LockKind::Shared);
    const bool alone = !mark_->file().is_locked_elsewhere(open_lock);
    if (!mark_->try_lock(open_lock) || !alone || !mark_->try_lock(range_of(whole_table)))
        throw_table_busy(path_);
}

/// A share neither turns a lock of one kind into the other nor splits one, so the marks are given up and taken anew.
bool RecordLocks::remark_open(LockKind kind) {
    mark_.reset();
    mark_ = new_locks(kind);
    if (mark_->try_lock(open_lock))
        return true;
    mark_ = new_locks(LockKind::Shared);
    mark_->try_lock(open_lock);
    return false;
}

void RecordLocks::begin_exclusive() {
    if (exclusive_ == 0) {
        if (access_ == DiskFile::Access::Read)
            mark_held();
        else if (!remark_open(LockKind::Exclusive))
            throw_table_busy(path_);
    }
    ++exclusive_;
}

void RecordLocks::end_exclusive() noexcept {
    if (--exclusive_ > 0 || !source_)
        return;
    try {
        remark_open(LockKind::Shared);
    } catch (const Error&) {
        // The table stays open unmarked, as one that another program has open.
    }
}

bool RecordLocks::take(int what, std::chrono::milliseconds patience, bool for_the_batch) {
    if (!holds(what)) {
        // Locks of one file must not overlap on a share: the whole table is locked around the records that are.
        std::vector<ByteRange> parts;
        if (what != whole_table) {
            parts.push_back(range_of(what));
        } else {
            qint64 start = header_lock;
            for (const auto& [first, piece] : pieces_) {
                if (first > start)
                    parts.push_back({start, first - start});
                start = first + piece.length;
            }
            if (start < locks_end)
                parts.push_back({start, locks_end - start});
        }
        if (for_the_batch && !batch_)
            batch_ = std::make_shared<HeldLocks>(new_locks(LockKind::Exclusive));
        const auto locks = for_the_batch ? batch_ : std::make_shared<HeldLocks>(new_locks(LockKind::Exclusive));
        for (size_t taken = 0; taken < parts.size(); ++taken) {
            if (!locks->try_lock(parts[taken], patience)) {
                for (size_t back = 0; back < taken; ++back)
                    drop(pieces_.find(parts[back].start));
                return false;
            }
            pieces_[parts[taken].start] = {parts[taken].length, locks};
        }
    }
    ++held_[what];
    return true;
}

void RecordLocks::drop(std::map<qint64, Piece>::iterator piece) {
    piece->second.locks->let_go({piece->first, piece->second.length});
    pieces_.erase(piece);
}

void RecordLocks::release(int what) {
    const auto found = held_.find(what);
    if (found == held_.end()) // It was lost when the table's lock went.
        return;
    if (--found->second > 0)
        return;
    held_.erase(found);
    if (held_.contains(whole_table))
        return;
    if (what != whole_table) {
        // Without the whole table the pieces are those of the records held, so only this record's goes: a save that
        // releases thousands at its end must not look at all of them for each.
        const ByteRange range = range_of(what);
        if (const auto piece = pieces_.find(range.start);
            piece != pieces_.end() && piece->second.length == range.length)
            drop(piece);
        return;
    }
    // Each lock goes whole, as it was taken, since a share splits none; a record's that is still held stays. A record
    // taken while the whole table was held has no lock of its own yet, and is locked anew as the table's piece goes.
    std::shared_ptr<HeldLocks> kept;
    for (auto piece = pieces_.begin(); piece != pieces_.end();) {
        const qint64 first = piece->first;
        const qint64 end = first + piece->second.length;
        if (piece->second.length == 1 && held_.contains(int(first - header_lock))) {
            ++piece;
            continue;
        }
        const auto locks = piece->second.locks;
        drop(piece++);
        for (auto record = held_.lower_bound(int(first - header_lock));
             record != held_.end() && header_lock + record->first < end;) {
            if (keep_locked(record->first, locks, kept))
                ++record;
            else
                record = held_.erase(record);
        }
    }
}

/// Another session may have taken the record in the moment between: then it is held no more, and whoever writes it
/// asks for its lock anew.
bool RecordLocks::keep_locked(int what, const std::shared_ptr<HeldLocks>& around, std::shared_ptr<HeldLocks>& kept) {
    const ByteRange range = range_of(what);
    if (!source_) { // The table is being replaced: its pieces are taken anew on the new file.
        pieces_[range.start] = {range.length, around};
        return true;
    }
    try {
        if (!kept)
            kept = std::make_shared<HeldLocks>(new_locks(LockKind::Exclusive));
        if (!kept->try_lock(range))
            return false;
    } catch (const Error&) {
        return false;
    }
    pieces_[range.start] = {range.length, kept};
    return true;
}

void RecordLocks::move_to(quint64 inode) {
    if (inode == inode_)
        return;
    auto old_source = source_;
    const quint64 old_inode = inode_;
    std::optional<HeldLocks> old_mark = std::exchange(mark_, std::nullopt);
    // Each set of locks is taken anew on a file of its own.
    std::map<const HeldLocks*, std::shared_ptr<HeldLocks>> anew;
    try {
        open_file(inode);
        mark_open(exclusive_ > 0 && access_ != DiskFile::Access::Read ? LockKind::Exclusive : LockKind::Shared);
        if (exclusive_ > 0 && access_ == DiskFile::Access::Read)
            mark_held();
        for (auto& [start, piece] : pieces_) {
            auto& locks = anew[piece.locks.get()];
            if (!locks)
                locks = std::make_shared<HeldLocks>(new_locks(LockKind::Exclusive));
            if (!locks->try_lock({start, piece.length}))
                throw_record_locked(path_);
        }
    } catch (...) {
        anew.clear();
        mark_ = std::move(old_mark);
        source_ = std::move(old_source);
        inode_ = old_inode;
        throw;
    }
    for (auto& [start, piece] : pieces_)
        piece.locks = anew[piece.locks.get()];
    if (batch_)
        batch_ = anew.contains(batch_.get()) ? anew[batch_.get()] : nullptr;
}

}
