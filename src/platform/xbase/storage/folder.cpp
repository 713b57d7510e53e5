#include "platform/xbase/storage/folder.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/prompts.h"
#include "platform/xbase/errors.h"
#include "platform/xbase/storage/folder_snapshot.h"
#include "platform/xbase/storage/replacement.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <map>
#include <thread>

namespace vorn {
namespace {

using namespace std::chrono_literals;

constexpr ByteRange presence_lock{lock_area};
constexpr ByteRange pin_lock{lock_area + 2};

/// Locks with a place to wait in front of them, so that a station that saves without a pause cannot starve the others.
constexpr ByteRange hold_door{lock_area + 4};
constexpr ByteRange hold_room{lock_area + 6};
constexpr ByteRange turn_door{lock_area + 8};
constexpr ByteRange turn_room{lock_area + 10};

constexpr qint64 checkpoint_interval = 4 << 20;
constexpr int join_attempts = 100;
/// A wait shorter than this is not worth a window.
constexpr auto unseen_wait = 200ms;

}

std::optional<HeldLocks> Folder::queue_for(ByteRange door, ByteRange room, std::chrono::milliseconds patience,
                                           bool& moved) {
    const LockKind kind = log_->file().is_writable() ? LockKind::Exclusive : LockKind::Shared;
    const auto start = std::chrono::steady_clock::now();
    const auto waited = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    };
    std::unique_ptr<Progress> shown;
    const auto show = [&] {
        if (!waiting_->prompts || waited() < unseen_wait)
            return;
        if (!shown)
            shown = waiting_->prompts->progress(
                QString("Ve složce %1 %2. Počkejte, prosím.").arg(path_, holder(door.start == hold_door.start)),
                patience.count());
        shown->advance(waited().count());
    };
    // The door is let go of once the room is taken, so the two lie on files of their own. A transaction that has the
    // turn passes the hold's door too: a share's server may grant the room to a request that came after another's
    // that waits for it, and so the stations in turn could keep a reader out of the hold for as long as they save.
    auto at_door = lock_source_->open(kind);
    auto in_room = at_door ? lock_source_->open(kind) : std::nullopt;
    moved = !in_room;
    if (moved || !at_door->try_lock(door, patience, show) ||
        !in_room->try_lock(room, std::max(patience - waited(), std::chrono::milliseconds(0)), show))
        return std::nullopt;
    return in_room;
}

HeldLocks Folder::locks_of_log(LockKind kind) {
    auto locks = lock_source_->open(kind);
    if (!locks)
        throw_busy();
    return std::move(*locks);
}

std::chrono::milliseconds Folder::hold_patience() const {
    return std::max(waiting_->patience, waiting_->least_hold_patience);
}

QString Folder::holder(bool of_hold) const {
    auto [name, act] = log_ && of_hold ? log_->read_rest_holder() : std::pair<QString, QString>();
    if (act.isEmpty()) {
        name = log_ ? log_->read_saver() : QString();
        act = "ukládá";
    }
    return "právě " + act + " jiný uživatel" + (name.isEmpty() ? QString() : " (stanice " + name + ")");
}

void Folder::tell_holder(const QString& station, const QString& act) {
    if (!log_ || !log_->file().is_writable())
        return;
    try {
        log_->write_rest_holder(station, act);
    } catch (const Error&) {
        // The name only tells.
    }
}

void Folder::throw_busy() const {
    throw_folder_busy(path_, holder(false));
}

Folder::Hold::Hold(Folder& folder) : folder_(folder) {
    if (folder.holds_ == 0)
        folder.acquire();
    ++folder.holds_;
}

Folder::Hold::~Hold() {
    if (--folder_.holds_ == 0)
        folder_.hold_room_.reset();
}

Folder::Folder(QString path, bool only_read, std::shared_ptr<const Waiting> waiting)
    : path_(std::move(path)), only_read_(only_read),
      on_a_share_(lies_on_an_smb_share(path_ + "/" + RedoLog::file_name)), waiting_(std::move(waiting)) {
    const Hold joining(*this);
}

Folder::~Folder() {
    try {
        leave();
    } catch (const Error&) {
        // The log stays, and the next station to come recovers from it.
    }
}

bool Folder::start_log() {
    if (only_read_)
        return false;
    wants_log_ = true;
    if (!log_ && holds_ == 0) {
        const Hold joining(*this);
    }
    return log_ && log_->file().is_writable();
}

void Folder::acquire() {
    const QScopedValueRollback acquiring(acquiring_, true);
    for (int attempt = 0; attempt < join_attempts; ++attempt) {
        const bool joining = !log_;
        if (joining && !open_log())
            return settle_replacements_here();
        bool moved = false;
        hold_room_ = queue_for(hold_door, hold_room, hold_patience(), moved);
        if (moved) {
            drop_log();
            continue;
        }
        if (!hold_room_) {
            const QString holder = this->holder(true);
            if (joining) {
                log_.reset();
                lock_source_.reset();
            }
            throw_folder_busy(path_, holder);
        }
        try {
            // The last station to leave has removed the log, or the folder was replaced. A transaction that has the
            // turn looked when it took it, and its own presence keeps the log.
            if (!turn_ && !log_->file().is_in_place()) {
                drop_log();
                continue;
            }
            if (joining) {
                settle_replacements_here(); // Before the log, whose entries may be for files that it puts back.
                join();
            }
            settle();
            return;
        } catch (...) {
            hold_room_.reset();
            if (joining)
                drop_log();
            throw;
        }
    }
    throw_busy();
}

void Folder::settle_replacements_here() {
    if (!only_read_)
        return settle_replacements(path_);
    if (has_unsettled_replacement(path_))
        throw FileError(path_, "zůstala v ní nedokončená výměna souborů a nelze do ní zapisovat.");
}

bool Folder::open_log() {
    const QString path = path_ + '/' + RedoLog::file_name;
    if (only_read_) {
        if (auto file = DiskFile::try_open(path, DiskFile::Access::Read)) {
            lock_source_ = LockSource::of(*file);
            if (on_a_share_)
                lock_source_->ask_at_once();
            log_.emplace(std::move(*file));
        }
        return log_.has_value();
    }
    // On a share, the log that the last station to leave has removed keeps its name until that station has closed it,
    // and meanwhile nobody may open it, nor make it anew. That lasts a moment.
    const auto deadline = std::chrono::steady_clock::now() + hold_patience();
    for (;;) {
        auto file = wants_log_ ? DiskFile::try_open(path, DiskFile::Access::CreateIfMissing) : std::nullopt;
        const bool pending = wants_log_ && !file && errno == ENOENT;
        if (!file)
            file = DiskFile::try_open(path, DiskFile::Access::WriteIfAllowed);
        if (file) {
            lock_source_ = LockSource::of(*file);
            if (on_a_share_)
                lock_source_->ask_at_once();
            log_.emplace(std::move(*file));
            return true;
        }
        if (!pending || !QFileInfo(path_).isDir() || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}

void Folder::drop_log() {
    presence_.reset();
    pin_.reset();
    hold_room_.reset();
    turn_room_.reset();
    lock_source_.reset();
    log_.reset();
    seen_ = {};
    unsynced_ = {};
    turn_ = nullptr;
    if (std::exchange(turn_pinned_, false))
        --pins_; // The turn's pin went with the file.
    log_name_synced_ = false;
    lose_track();
}

void Folder::join() {
    if (log_->file().is_writable()) {
        // A share turns no lock of one kind into the other, so the one is given up before the other is taken.
        if (HeldLocks alone = locks_of_log(LockKind::Exclusive); alone.try_lock(presence_lock))
            recover();
        presence_ = locks_of_log(LockKind::Shared);
        if (!presence_->try_lock(presence_lock))
            throw_busy();
    }
    if (pins_ > 0) {
        pin_ = locks_of_log(LockKind::Shared);
        pin_->try_lock(pin_lock);
    }
}

void Folder::leave() {
    wants_log_ = false;
    if (!log_ || !log_->file().is_writable())
        return;
    const Hold hold(*this);
    if (!log_)
        return;
    presence_.reset();
    // Let go of still under the hold, or two stations leaving together would each leave the log to the other.
    if (auto alone = lock_source_->open(LockKind::Exclusive); alone && alone->try_lock(presence_lock)) {
        checkpoint();
        remove_file(log_->file().path());
    }
}

void Folder::recover() {
    std::vector<LogEntry> entries;
    if (const auto state = log_->read_state()) {
        entries = entries_from(*state, state->synced);
        if (!entries.empty() && entries.back().position >= state->applied && !is_decided(entries.back()))
            entries.pop_back();
    }
    if (const QString out = leading_out(entries); !out.isEmpty()) {
        begin_anew();
        throw_dropped_through(out);
    }
    if (const auto names = tables_to_redo(entries); !names.empty()) {
        log_->file().sync();
        // Each file is opened once for all the saves: a log may hold thousands, and on a share beside another
        // station each open costs a round trip or more. A file that cannot be opened so is left to `apply_change`,
        // which skips a removed table and names the cause of a refusal.
        std::map<QString, std::optional<DiskFile>> files;
        const auto file_of = [&](const QString& name) -> DiskFile* {
            auto [found, unseen] = files.try_emplace(name);
            if (unseen)
                found->second = DiskFile::try_open_in_folder(path_, name);
            return found->second ? &*found->second : nullptr;
        };
        for (LogEntry& entry : entries)
            for (TableChange& table : entry.tables)
                if (names.contains(table.file)) {
                    table.table_file = file_of(table.file);
                    table.memo_file = table.memo.blocks.isEmpty() ? nullptr : file_of(table.memo.file);
                    apply_change(path_, table);
                    table.table_file = table.memo_file = nullptr;
                }
    }
    sync_tables(entries);
    begin_anew_unless_no_room();
}

void Folder::begin_anew_unless_no_room() {
    try {
        begin_anew();
    } catch (const FileError& error) {
        // A log without a head tells no save, and the first save writes one: a station that only reads needs no room.
        if (error.fault() != FileFault::NoRoom || log_->read_state())
            throw;
    }
}

void Folder::begin_anew() {
    require_hold();
    // Whoever may write into the folder must be able to write its log, whatever the umask of the one who came first.
    constexpr QFile::Permissions running = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(log_->file().path(), QFile::permissions(path_) & ~running);
    const bool had_entries = log_->file().stamp().size > 0;
    log_->write_state({.identity = QRandomGenerator::system()->generate64()});
    if (had_entries)
        log_->file().sync();
}

void Folder::settle() {
    const bool writable = log_->file().is_writable();
    auto state = log_->read_state();
    if (!state && writable) {
        begin_anew_unless_no_room();
        state = log_->read_state();
    }
    if (!state)
        return;
    follow(*state);
    pending_ = state->pending != 0;
    if (!pending_)
        return;
    if (!writable)
        throw Error(QString("Ve složce %1 zůstalo nedokončené ukládání a nelze do ní zapisovat.").arg(path_));

    auto entry = log_->read_entry(seen_, seen_.applied);
    const bool decided = entry && is_decided(*entry);
    if (const QString out = decided ? leading_out({*entry}) : QString(); !out.isEmpty()) {
        cancel();
        throw_dropped_through(out);
    }
    if (decided && !tables_to_redo({*entry}).empty()) {
        sync_log();
        finish(*entry, nullptr);
    } else {
        cancel();
    }
}

std::vector<LogEntry> Folder::entries_from(const LogState& state, qint64 position) const {
    std::vector<LogEntry> entries;
    while (auto entry = log_->read_entry(state, position)) {
        position = entry->end;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

bool Folder::is_decided(const LogEntry& entry) const {
    if (entry.undecided_marker.isEmpty())
        return true;
    const QString marker = QDir::cleanPath(path_ + '/' + entry.undecided_marker);
    // This also throws while the marker's folder is out of reach, when a missing marker would prove nothing.
    sync_folder(QFileInfo(marker).path());
    return !file_exists(marker);
}

std::set<QString> Folder::tables_to_redo(const std::vector<LogEntry>& entries) const {
    std::map<QString, std::vector<const TableChange*>> by_table;
    for (const LogEntry& entry : entries)
        for (const TableChange& table : entry.tables)
            by_table[table.file].push_back(&table);

    std::set<QString> fitting;
    for (const auto& [name, changes] : by_table) {
        if (!file_exists(path_ + '/' + name))
            continue;
        if (could_result_from(path_, changes))
            fitting.insert(name);
        else if (std::ranges::all_of(changes, &TableChange::durable))
            return {}; // The folder was restored, and this is the log of other data.
    }
    return fitting;
}

bool Folder::is_followed() {
    // Under the hold nobody else writes the log, and this station has followed it, unless its own entry is pending.
    if (holds_ > 0 && !pending_)
        return true;
    if (log_ && !tells_nothing_new(log_->read_state()))
        return false;
    note_followed();
    return true;
}

bool Folder::tells_nothing_new(const std::optional<LogState>& state) const {
    // A log that has had no head since this station came tells no save.
    return state ? *state == seen_ : seen_.identity == 0 && !pending_;
}

void Folder::note_followed() {
    if (turn_)
        followed_in_turn_ = turns_taken_;
}

bool Folder::is_caught_up() {
    if ((holds_ > 0 && !pending_) || !log_)
        return true;
    const auto state = log_->read_state();
    if (tells_nothing_new(state)) {
        note_followed();
        return true;
    }
    if (!state || state->pending)
        return false;
    follow(*state);
    return true;
}

bool Folder::is_followed_in_turn(const void* session, const QString& table) {
    if (!turn_ || turn_ != session || followed_in_turn_ != turns_taken_ || pending_)
        return false;
    read_in_turn_.insert(table);
    return true;
}

void Folder::check_reads_in_turn() const {
    if (!overtaken_read_.isEmpty())
        throw_replaced(path_ + '/' + overtaken_read_);
}

void Folder::catch_up() {
    if (!log_)
        return;
    if (const auto state = log_->read_state(); state && !state->pending) {
        follow(*state);
    } else if (!tells_nothing_new(state)) {
        const Hold waiting(*this);
    }
}

void Folder::follow(const LogState& state) {
    qint64 position = seen_.applied;
    while (state.identity == seen_.identity && position < state.applied) {
        const auto entry = log_->read_entry(state, position);
        if (!entry)
            break;
        tell(*entry, nullptr);
        seen_.applied = position = entry->end;
    }
    if (state.identity != seen_.identity || position != state.applied) {
        lose_track();
        unsynced_ = {state.identity, state.applied};
    }
    seen_ = state;
    seen_.pending = 0;
    note_followed();
}

void Folder::tell(const LogEntry& entry, const void* author) {
    for (const TableChange& table : entry.tables) {
        if (!author && read_in_turn_.contains(table.file) && overtaken_read_.isEmpty())
            overtaken_read_ = table.file;
        unsynced_.files.insert({table.file, table.memo.file});
        for (Follower* follower : followers_)
            follower->follow(table, author);
    }
    for (Follower* follower : followers_)
        follower->follow_save(entry, author);
}

LogPlace Folder::next_place() const {
    require_hold();
    return {.identity = seen_.identity, .position = seen_.applied};
}

std::optional<std::vector<LogEntry>> Folder::saves_since(quint64 identity, qint64 position) const {
    require_hold();
    if (!log_ || identity != seen_.identity || position < seen_.previous_start || position > seen_.applied)
        return std::nullopt;
    std::vector<LogEntry> entries = entries_from(seen_, position);
    if ((entries.empty() ? position : entries.back().end) != seen_.applied)
        return std::nullopt;
    return entries;
}

QString Folder::resolved(const QString& relative) const {
    return QDir::cleanPath(path_ + '/' + relative);
}

void Folder::lose_track() {
    if (!read_in_turn_.empty() && overtaken_read_.isEmpty())
        overtaken_read_ = *read_in_turn_.begin();
    for (Follower* follower : followers_)
        follower->lose_track();
}

void Folder::pin() {
    if (pins_ == 0 && log_) {
        pin_ = locks_of_log(LockKind::Shared);
        if (!pin_->try_lock(pin_lock, hold_patience())) {
            pin_.reset();
            throw_busy();
        }
    }
    ++pins_;
    // A transaction that scans keeps the log pinned to its end, in place of a lock and an unlock for each scan.
    if (turn_ && !turn_pinned_) {
        turn_pinned_ = true;
        ++pins_;
    }
}

void Folder::unpin() {
    if (--pins_ == 0)
        pin_.reset();
}

bool Folder::take_turn(const void* session) {
    // Another session of this station cannot go on while we wait for it.
    if (turn_)
        return turn_ == session;
    for (int attempt = 0; !turn_room_; ++attempt) {
        if (log_ && !log_->file().is_in_place()) {
            const Hold rejoining(*this);
        }
        if (!log_)
            return false;
        bool moved = false;
        turn_room_ = queue_for(turn_door, turn_room, waiting_->patience, moved);
        if (!turn_room_ && (!moved || attempt > 0))
            return false;
    }
    turn_ = session;
    ++turns_taken_;
    read_in_turn_.clear();
    overtaken_read_.clear();
    if (log_->file().is_writable() && !waiting_->station.isEmpty()) {
        try {
            log_->write_saver(waiting_->station);
        } catch (const Error&) {
            // The name only tells; the save itself meets what is wrong with the disk.
        }
    }
    return true;
}

void Folder::end_turn(const void* session) {
    if (turn_ != session)
        return;
    if (std::exchange(turn_pinned_, false))
        unpin();
    turn_room_.reset();
    turn_ = nullptr;
    read_in_turn_.clear();
    overtaken_read_.clear();
}

void Folder::log_entry(LogEntry& entry) {
    require_hold();
    if (seen_.identity == 0) { // A log that has no head yet gets one with its first save, or the save finds no room.
        begin_anew();
        if (const auto state = log_->read_state())
            follow(*state);
    }
    LogState state = seen_;
    state.pending = 1;
    pending_ = true;
    entry_on_disk_ = false;
    log_->write_state(state);
    // What the other stations need of the tables' state after the save is known before it on a share, and written
    // with the entry, which spares a write of the log for each save.
    if (on_a_share_)
        for (TableChange& table : entry.tables)
            table.stamp_after = stamp_on_a_share_after(table);
    log_->write_entry(state, entry);
    if (std::ranges::any_of(entry.tables, &TableChange::durable))
        sync_log();
}

void Folder::sync_log() {
    log_->file().sync();
    entry_on_disk_ = true;
    if (!log_name_synced_)
        sync_folder(path_);
    log_name_synced_ = true;
}

void Folder::finish(LogEntry& entry, const void* author) {
    require_hold();
    invariant(pending_, "Tabulky se mění až po zápisu jejich uložení do deníku složky.");
    invariant(entry_on_disk_ || std::ranges::none_of(entry.tables, &TableChange::durable),
              "Tabulky se mění až po zápisu trvalého uložení na disk.");
    for (TableChange& table : entry.tables)
        apply_change(path_, table);
    if (!on_a_share_)
        log_->write_stamps(seen_, entry);
    LogState state = seen_;
    state.applied = entry.end;
    log_->write_state(state);
    seen_ = state;
    pending_ = false;
    tell(entry, author);
}

void Folder::cancel() {
    require_hold();
    if (seen_.identity == 0 && !log_->read_state())
        return; // Nothing was logged.
    log_->erase_entry(seen_);
    log_->file().sync();
    log_->write_state(seen_);
    pending_ = false;
}

void Folder::checkpoint(const QString& written_outside) {
    const Hold hold(*this);
    if (!log_ || !log_->file().is_writable() || seen_.synced == seen_.applied)
        return;
    // The files of the entries that this station has told need not be read from the log again; a few more that
    // another station has synced meanwhile do no harm.
    const bool told_all =
        unsynced_.identity == seen_.identity && unsynced_.position >= 0 && unsynced_.position <= seen_.synced;
    const std::set<QString> files = told_all ? unsynced_.files : files_of(entries_from(seen_, seen_.synced));
    if (!written_outside.isEmpty() && !files.contains(written_outside))
        return;
    sync_files(files);
    LogState state = seen_;
    state.synced = state.applied;
    store(state);
    unsynced_ = {state.identity, state.synced};
}

void Folder::tell_replaced() {
    require_hold();
    if (!log_ || !log_->file().is_writable())
        return;
    checkpoint();
    begin_anew();
    if (const auto state = log_->read_state())
        follow(*state);
}

QString Folder::leading_out(const std::vector<LogEntry>& entries) const {
    for (const QString& name : files_of(entries))
        if (!name.isEmpty() && leads_out_of(path_, name))
            return name;
    return {};
}

void Folder::throw_dropped_through(const QString& name) const {
    throw FileError(path_ + '/' + name,
                    "vede mimo složku, a uložení z deníku složky, která do něj měla vést, proto byla zahozena.");
}

std::set<QString> Folder::files_of(const std::vector<LogEntry>& entries) {
    std::set<QString> names;
    for (const LogEntry& entry : entries)
        for (const TableChange& table : entry.tables)
            names.insert({table.file, table.memo.file});
    return names;
}

void Folder::sync_tables(const std::vector<LogEntry>& entries) const {
    sync_files(files_of(entries));
}

void Folder::sync_files(std::set<QString> names) const {
    names.erase(QString());
    for (const QString& name : names)
        if (auto file = DiskFile::try_open(path_ + '/' + name, DiskFile::Access::WriteIfAllowed))
            file->sync();
}

void Folder::keep_log_short() {
    if (!log_)
        return;
    if (seen_.applied - seen_.synced >= checkpoint_interval)
        checkpoint();
    // The pin of a transaction's own turn keeps nothing that its commit needs.
    const int snapshot_pins = pins_ - (turn_pinned_ ? 1 : 0);
    if (seen_.applied - seen_.start < checkpoint_interval || snapshot_pins > 0)
        return;
    // A share turns no lock of one kind into the other. Under the hold, nobody else rewinds the log meanwhile.
    pin_.reset();
    auto alone = lock_source_->open(LockKind::Exclusive);
    const auto pin_again = qScopeGuard([&] {
        alone.reset();
        try {
            if (pins_ > 0) {
                pin_ = locks_of_log(LockKind::Shared);
                pin_->try_lock(pin_lock);
            }
        } catch (const Error&) {
            // The turn's own pin keeps nothing that its commit needs.
        }
    });
    if (!alone || !alone->try_lock(pin_lock))
        return;
    checkpoint();
    LogState state = seen_;
    state.previous_start = std::exchange(state.start, state.applied);
    store(state);
    if (log_->file().stamp().size > 2 * checkpoint_interval)
        log_->file().resize(2 * checkpoint_interval);
}

void Folder::store(const LogState& state) {
    require_hold();
    log_->write_state(state);
    seen_ = state;
    log_->file().sync();
}

void Folder::require_hold() const {
    invariant(holds_ > 0 || acquiring_, "Tabulky a deník složky se zapisují jen pod jejím držením.");
}

}
