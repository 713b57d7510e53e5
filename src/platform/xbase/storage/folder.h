#pragma once

#include "platform/xbase/storage/redo_log.h"

#include <chrono>
#include <set>

namespace vorn {

class Prompts;

/// How long a station waits for another's save, what it tells those who wait for its own, and how it lets its user see
/// a wait that lasts.
struct Waiting {
    std::chrono::milliseconds patience = std::chrono::seconds(10);
    /// A hold lasts for the moment of a commit, or while the folder is held at rest: who needs one waits for it as long
    /// as for a turn, but never less than this.
    std::chrono::milliseconds least_hold_patience = std::chrono::seconds(10);
    QString station;            ///< Named to those who wait; none when empty.
    Prompts* prompts = nullptr; ///< Shows the wait; none when null.
};

/// Hears of every save made in a folder, by this station or another, in the order of the saves.
class Follower {
public:
    /// `author` is the session that saved, or null when it is another station's.
    virtual void follow(const TableChange& change, const void* author) = 0;
    /// Some saves will never be told.
    virtual void lose_track() = 0;
    /// Follows the save's tables, once they are told.
    virtual void follow_save(const LogEntry& entry, const void* author) {
        (void)entry;
        (void)author;
    }

protected:
    ~Follower() = default;
};

/// One station's part in the protocol by which the stations share a folder of tables. All of it goes through the
/// folder's log, which is redo log, change feed and the place of the locks, and exists while the folder is in use.
///
/// Invariants:
///  1. Tables and log are written only under a Hold, but for the name of the station whose turn it is.
///  2. The log's head says "pending" before a table is touched. So whoever reads a table and then finds the head as
///     he last saw it has read no part of a newer save, and a reader needs no lock.
///  3. A durable save's entry is on the disk before a table is touched. That sync is the moment of the commit. A write
///     that takes effect at once outside a transaction is not durable: its entry is not synced, and a crash may lose
///     it.
///  4. Whoever gets a Hold and finds "pending" knows that the writer failed or died. He applies the entry if it is
///     complete and decided, and erases it otherwise.
///  5. Tables are synced only at a checkpoint. So the first station to enter a folder that still has a log applies
///     again all entries since the last checkpoint.
///  6. Entries are not overwritten while any station has pinned the log.
/// A step that would break the first or the third is a Bug.
class Folder {
public:
    /// Sole access to the folder's files for a moment, with every earlier save finished and followed. It nests.
    class Hold {
    public:
        explicit Hold(Folder& folder);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Folder& folder_;
    };

    /// Joins the folder's log if it has one. A folder that is `only_read` is never written, nor anything in it opened
    /// for writing, whatever its rights: its log is joined for reading, so that no save begins while it is held, and
    /// what a station left unfinished there stops whoever comes, for it cannot be settled.
    explicit Folder(QString path, bool only_read = false,
                    std::shared_ptr<const Waiting> waiting = std::make_shared<Waiting>());
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const QString& path() const { return path_; }
    bool only_reads() const { return only_read_; }
    /// Whether the folder lies on a file server's share. While the program has a file open, the share's client may
    /// tell, and even open, that file by its name after another computer put another file in its place.
    bool on_a_share() const { return on_a_share_; }
    /// Starts a log unless there is one. False in a folder that we may not write.
    bool start_log();
    /// Tells the stations that wait for the hold who holds it at rest and what it does there: `act` as "zálohuje".
    /// Empty names nobody.
    void tell_holder(const QString& station, const QString& act);

    void add(Follower& follower) { followers_.push_back(&follower); }
    void remove(Follower& follower) { std::erase(followers_, &follower); }
    /// Whether no save has begun that the followers have not heard of.
    bool is_followed();
    /// The same, where it first follows what the log tells that it has not heard of, unless a save is being made. It
    /// reads the log's head once.
    bool is_caught_up();
    /// Whether a read of the table by the session whose transaction has the turn needs no look at the log, since the
    /// log was followed in this turn. No other station saves through a turn meanwhile; one that writes at once, outside
    /// transactions, may, and if that write is of a table read so, the commit fails (`overtaken_read`). Notes the
    /// table as read so.
    bool is_followed_in_turn(const void* session, const QString& table);
    /// Whether the session's transaction has the turn and has followed the log in it, with no save pending, without
    /// noting a table as read so.
    bool was_followed_in_turn(const void* session) const {
        return turn_ && turn_ == session && followed_in_turn_ == turns_taken_ && !pending_;
    }
    /// Whether the session's transaction has the turn and read the table in it so: a write at once of another station
    /// into it since fails the commit.
    bool was_read_in_turn(const void* session, const QString& table) const {
        return was_followed_in_turn(session) && read_in_turn_.contains(table);
    }
    /// Throws where a read so has missed a write of another station, as followed since.
    void check_reads_in_turn() const;
    void catch_up();
    /// Under a hold, where the entry of the next save lies.
    LogPlace next_place() const;
    /// Under a hold, the saves that the log holds from that place on to the last, the oldest first. Empty when it holds
    /// them no longer.
    std::optional<std::vector<LogEntry>> saves_since(quint64 identity, qint64 position) const;
    /// Resolves a path that an entry of this log holds relative to the folder.
    QString resolved(const QString& relative) const;
    void pin();
    void unpin();

    /// One transaction at a time works in a folder. False when another's turn outlasts the patience.
    bool take_turn(const void* session);
    /// Throws the LockError that names the station whose turn it is.
    [[noreturn]] void throw_busy() const;
    void end_turn(const void* session);
    bool has_turn(const void* session) const { return turn_ == session; }
    /// Tells one transaction's turn from every other, and 0 while no transaction of this station has one.
    std::uint64_t turn_serial() const { return turn_ ? turns_taken_ : 0; }

    // The steps of a commit, under one Hold and in this order; the last is `finish` or `cancel`.
    void keep_log_short();
    void log_entry(LogEntry& entry);
    void finish(LogEntry& entry, const void* author);
    void cancel();
    /// Syncs the tables, so that nothing logged so far is ever applied again. With the name of a file that another
    /// program may have written, only where an entry that could be applied again changes that file.
    void checkpoint(const QString& written_outside = {});
    /// Under a hold in which the folder's files are replaced: the log begins anew, so that every station takes each of
    /// its tables for changed and opens it again, also one whose share tells it the old file's state by its name.
    void tell_replaced();

private:
    void acquire();
    /// Waits for the lock while the patience lasts, and shows the user a wait that lasts. Empty when the patience ran
    /// out, and then `moved` tells whether the log's path leads to another file by now.
    std::optional<HeldLocks> queue_for(ByteRange door, ByteRange room, std::chrono::milliseconds patience, bool& moved);
    /// Locks on a file of their own; throws LockError where the log's path leads to another file by now.
    HeldLocks locks_of_log(LockKind kind);
    std::chrono::milliseconds hold_patience() const;
    /// Who holds the folder now and what it does there, as far as it is known: "právě ukládá jiný uživatel …". One
    /// that waits for the hold names a station that holds the folder at rest first.
    QString holder(bool of_hold) const;
    bool open_log();
    void drop_log();
    void join();
    void leave();
    void recover();
    void begin_anew();
    /// The same, where a log that has no head yet may stay so for lack of room.
    void begin_anew_unless_no_room();
    /// Whether the head read tells no save that this station has not followed.
    bool tells_nothing_new(const std::optional<LogState>& state) const;
    void settle();
    std::vector<LogEntry> entries_from(const LogState& state, qint64 position) const;
    bool is_decided(const LogEntry& entry) const;
    std::set<QString> tables_to_redo(const std::vector<LogEntry>& entries) const;
    void follow(const LogState& state);
    void tell(const LogEntry& entry, const void* author);
    void lose_track();
    void note_followed();
    void sync_log();
    void sync_tables(const std::vector<LogEntry>& entries) const;
    void sync_files(std::set<QString> names) const;
    static std::set<QString> files_of(const std::vector<LogEntry>& entries);
    /// A file of the entries whose name is a link that leads out of the folder; empty where there is none.
    QString leading_out(const std::vector<LogEntry>& entries) const;
    /// Tells that the saves of the log that lead there were dropped.
    [[noreturn]] void throw_dropped_through(const QString& name) const;
    void store(const LogState& state);
    void require_hold() const;

    void settle_replacements_here();

    QString path_;
    bool only_read_;
    bool on_a_share_;
    std::shared_ptr<const Waiting> waiting_;
    std::optional<RedoLog> log_;
    // Each lock that is let go of at its own time lies on a file of its own, since closing it is what surely frees it.
    std::shared_ptr<LockSource> lock_source_;
    std::optional<HeldLocks> presence_;
    std::optional<HeldLocks> pin_;
    std::optional<HeldLocks> hold_room_;
    std::optional<HeldLocks> turn_room_;
    LogState seen_;
    std::vector<Follower*> followers_;
    /// The files of every entry that this station has told since `position` of that log.
    struct Unsynced {
        quint64 identity = 0;
        qint64 position = -1;
        std::set<QString> files;
    } unsynced_;
    const void* turn_ = nullptr;
    bool turn_pinned_ = false;           ///< The turn holds a pin of the log, which a scan in its transaction took.
    std::uint64_t followed_in_turn_ = 0; ///< The turn in which the log was last followed.
    std::set<QString> read_in_turn_;     ///< The tables read in the turn without a look at the log.
    QString overtaken_read_;
    std::uint64_t turns_taken_ = 0;
    int holds_ = 0;
    bool acquiring_ = false;     ///< The hold is being taken: the log's head is settled before `holds_` counts it.
    bool pending_ = false;       ///< The log's head says "pending" as this station last wrote or read it.
    bool entry_on_disk_ = false; ///< The pending entry has been synced.
    int pins_ = 0;
    bool wants_log_ = false;
    bool log_name_synced_ = false;
};

}
