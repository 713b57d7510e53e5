#include "platform/xbase/storage/session_state.h"

#include "platform/base/prompts.h"
#include "platform/xbase/errors.h"
#include "platform/xbase/memory_rows.h"
#include "platform/xbase/storage/commit.h"
#include "platform/xbase/storage/table_access.h"

#include <QDebug>
#include <QScopeGuard>

namespace vorn {

QString failed_after_commit(const std::exception& fault) {
    return "Uložení proběhlo a zůstává platné, ale to, co po něm mělo následovat, se nepodařilo: " +
           QString::fromUtf8(fault.what());
}

std::shared_ptr<TableAccess> SessionState::access_to(const std::shared_ptr<TableFile>& file) {
    std::erase_if(accesses_, [](const auto& entry) { return entry.second.expired(); });
    auto access = accesses_[file.get()].lock();
    if (!access)
        accesses_[file.get()] = access = std::make_shared<TableAccess>(shared_from_this(), file);
    return access;
}

void SessionState::begin() {
    levels_.push_back({undo_.size(), after_commit_.size(), before_commit_.size(), on_rollback_.size()});
}

void SessionState::commit() {
    if (levels_.size() == 1) {
        // The checks read the writes as the transaction sees them, so they run before it ends.
        try {
            check_writes();
            for (const auto& check : std::exchange(before_commit_, {}))
                check();
        } catch (...) {
            roll_back();
            throw;
        }
    }
    levels_.pop_back();
    if (!levels_.empty())
        return;
    const auto actions = std::exchange(after_commit_, {});
    {
        // A commit that fails has written nothing, and what the save changed outside the tables is laid back.
        bool written = false;
        const auto ending = qScopeGuard([this, &written] {
            end();
            if (!written)
                undone_from(0);
        });
        std::vector<UnsavedRows> writes;
        for (const auto& table : enlisted_)
            if (const auto unsaved = table->unsaved_rows())
                writes.push_back(*unsaved);
        // What was read in a folder that the save does not write is checked here; the others under their holds.
        for (const auto& folder : turns_)
            if (std::ranges::none_of(writes,
                                     [&](const UnsavedRows& write) { return write.file->folder() == folder; })) {
                folder->catch_up();
                folder->check_reads_in_turn();
            }
        commit_rows(writes, this, Durability::Synced);
        written = true;
    }
    on_rollback_.clear();
    // The save stands whatever follows it: an action that fails is told, and the others run all the same.
    for (const auto& action : actions) {
        try {
            action();
        } catch (const std::exception& fault) {
            tell_failed_action(fault);
        } catch (...) {
            tell_failed_action(Error("Neznámá chyba."));
        }
    }
}

void SessionState::tell_failed_action(const std::exception& fault) const noexcept {
    try {
        if (files_->tell_failed_after_commit)
            return files_->tell_failed_after_commit(fault);
        const QString text = failed_after_commit(fault);
        qWarning().noquote() << text;
        if (Prompts* prompts = files_->waiting->prompts)
            prompts->warning(text);
    } catch (...) {
        // Telling must not undo what was stored.
    }
}

void SessionState::roll_back() noexcept {
    const Level level = levels_.back();
    levels_.pop_back();
    after_commit_.resize(level.actions);
    before_commit_.resize(level.checks);
    if (levels_.empty())
        end();
    else
        for (; undo_.size() > level.undo_steps; undo_.pop_back())
            undo_.back()();
    undone_from(level.rollbacks);
}

void SessionState::undone_from(size_t from) noexcept {
    for (; on_rollback_.size() > from; on_rollback_.pop_back())
        on_rollback_.back()();
}

void SessionState::end() noexcept {
    undo_.clear();
    // Record locks go first, so that the next in turn does not run into them.
    for (const auto& table : std::exchange(enlisted_, {}))
        table->end_transaction();
    for (const auto& folder : std::exchange(turns_, {}))
        folder->end_turn(this);
}

void SessionState::take_turn(const std::shared_ptr<Folder>& folder) {
    // A turn that was lost with a replaced folder is not taken again: the commit must fail.
    if (std::ranges::find(turns_, folder) != turns_.end())
        return;
    if (!folder->take_turn(this))
        folder->throw_busy();
    turns_.push_back(folder);
}

void SessionState::check_writes() const {
    for (const auto& table : enlisted_) {
        const auto unsaved = table->unsaved_rows();
        if (!unsaved)
            continue;
        const std::vector<WriteCheck> checks = files_->write_checks(*unsaved->file);
        if (checks.empty())
            continue;
        const Table as_written({}, table, {});
        TableWrites writes{.table = as_written};
        for (const auto& [number, row] : unsaved->rows->rows()) {
            if (number <= unsaved->stored_count)
                writes.before.push_back(unsaved->file->read_row(number));
            writes.after.push_back(row);
        }
        for (const WriteCheck& check : checks)
            check(writes);
    }
}

void SessionState::check_replacement(const TableFile& file, const Table& table, const std::vector<Row>& rows) const {
    const std::vector<WriteCheck> checks = files_->write_checks(file);
    if (checks.empty())
        return;
    const MemoryRows replacement(table.schema(), rows);
    const TableWrites writes{.table = replacement, .before = table.rows(), .after = replacement.rows()};
    for (const WriteCheck& check : checks)
        check(writes);
}

void SessionState::enlist(std::shared_ptr<TableAccess> table) {
    if (std::ranges::find(enlisted_, table) == enlisted_.end())
        enlisted_.push_back(std::move(table));
}

void SessionState::on_inner_rollback(std::function<void()> undo) {
    if (depth() > 1)
        undo_.push_back(std::move(undo));
}

void SessionState::begin_consistent_read() {
    if (consistent_reads_ == 0) {
        // With all folders held at once, a save over two of them is in both snapshots or in neither.
        const auto folders = files_->folders();
        std::list<Folder::Hold> holds;
        for (const auto& folder : folders)
            holds.emplace_back(*folder);
        decltype(snapshots_) snapshots;
        for (const auto& folder : folders)
            snapshots.try_emplace(folder.get(), folder, this);
        snapshots_ = std::move(snapshots);
    }
    ++consistent_reads_;
}

void SessionState::end_consistent_read() {
    if (--consistent_reads_ == 0)
        snapshots_.clear();
}

FolderSnapshot* SessionState::snapshot_of(const std::shared_ptr<Folder>& folder) {
    if (consistent_reads_ == 0 || depth() > 0)
        return nullptr;
    if (const auto found = snapshots_.find(folder.get()); found != snapshots_.end())
        return &found->second;
    if (snapshots_.empty())
        return &snapshots_.try_emplace(folder.get(), folder, this).first->second;
    // A folder first read now is read at the moment of the others. Under their holds, which every save over them
    // takes, they have heard each save made since their moment, and the log of this one holds those that wrote here.
    std::map<QString, Folder*> by_path{{folder->path(), folder.get()}};
    for (const auto& [key, snapshot] : snapshots_)
        by_path.emplace(snapshot.folder().path(), &snapshot.folder());
    std::list<Folder::Hold> holds;
    for (const auto& [path, held] : by_path)
        holds.emplace_back(*held);
    FolderSnapshot& snapshot = snapshots_.try_emplace(folder.get(), folder, this).first->second;
    try {
        go_back_to_the_moment(snapshot);
    } catch (...) {
        snapshots_.erase(folder.get());
        throw;
    }
    return &snapshot;
}

void SessionState::go_back_to_the_moment(FolderSnapshot& snapshot) const {
    Folder& folder = snapshot.folder();
    // The first place in this folder's log of a save that another folder read does not show yet.
    std::optional<LogPlace> first;
    bool log_begun_anew = false;
    std::set<QString> own;
    for (const auto& [key, other] : snapshots_)
        for (const auto& [marker, save] : other.later_saves()) {
            if (save.own) {
                own.insert(marker);
                continue;
            }
            for (const LogPlace& place : save.places) {
                if (place.folder != folder.path())
                    continue;
                if (!first)
                    first = place;
                else if (place.identity != first->identity)
                    log_begun_anew = true;
                else if (place.position < first->position)
                    first = place;
            }
        }
    if (!first)
        return;
    const auto lost = [&] {
        throw Error(QString("Ve složce %1 se mezitím uložilo víc, než čtení jednoho okamžiku dokáže vrátit. "
                            "Opakujte akci.")
                        .arg(folder.path()));
    };
    const auto saves = log_begun_anew ? std::nullopt : folder.saves_since(first->identity, first->position);
    if (!saves || saves->empty())
        lost();
    // A save taken back here that another folder read shows would be seen by halves.
    for (const LogEntry& entry : *saves) {
        if (entry.undecided_marker.isEmpty())
            continue;
        const QString marker = folder.resolved(entry.undecided_marker);
        if (own.contains(marker))
            continue;
        for (const LogPlace& place : entry.places)
            for (const auto& [key, other] : snapshots_)
                if (&other != &snapshot && other.folder().path() == folder.resolved(place.folder) &&
                    !other.later_saves().contains(marker))
                    lost();
    }
    snapshot.take_back(*saves, own);
}

}
