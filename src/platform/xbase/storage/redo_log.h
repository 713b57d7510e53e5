#pragma once

#include "platform/xbase/storage/table_change.h"

#include <QStringList>

namespace vorn {

/// Where a save's entry lies in the log of one of its folders.
struct LogPlace {
    QString folder;       ///< Relative to the folder of the entry that names it.
    quint64 identity = 0; ///< Of that folder's log.
    qint64 position = 0;

    bool operator==(const LogPlace&) const = default;
};

/// One save as it concerns one folder.
struct LogEntry {
    /// For a save over several folders: the file, relative to this folder, that exists until the save is decided.
    QString undecided_marker;
    std::vector<TableChange> tables;
    /// For a save over several folders: where its entries lie in the logs of all of them. A station of an earlier kind
    /// wrote none.
    std::vector<LogPlace> places;
    qint64 position = 0;
    qint64 end = 0;
};

/// The head of the log. Positions count the bytes ever logged, so they never repeat:
/// previous_start <= start <= synced <= applied.
struct LogState {
    quint64 identity = 0;      ///< Drawn at random when the log begins.
    qint64 previous_start = 0; ///< `start` before the last rewind. Those entries last until they are overwritten.
    qint64 start = 0;          ///< The position of the first entry in the file.
    qint64 synced = 0;         ///< Up to here the tables are on the disk and the entries are no longer needed.
    qint64 applied = 0;        ///< Up to here the entries are written into the tables.
    qint64 pending = 0;        ///< Not 0 while the entry at `applied` is being logged and applied.

    bool operator==(const LogState&) const = default;
};

/// The format of a folder's log file: a head, then checksummed entries. It decides nothing; Folder does.
class RedoLog {
public:
    static constexpr char file_name[] = "VORN.LOG";

    explicit RedoLog(DiskFile file) : file_(std::move(file)) {}
    DiskFile& file() { return file_; }

    /// Empty when the head is missing, damaged or just being written.
    std::optional<LogState> read_state();
    void write_state(const LogState& state);

    /// Empty unless a complete entry of this log lies at that position.
    std::optional<LogEntry> read_entry(const LogState& state, qint64 position) const;
    /// Writes the entry at `state.applied`, with the tables' `stamp_after` as far as they are known, and notes its
    /// place in it.
    void write_entry(const LogState& state, LogEntry& entry);
    /// Adds the tables' `stamp_after`, where they are known only once the entry is applied.
    void write_stamps(const LogState& state, const LogEntry& entry);
    /// Makes the entry at `state.applied` unreadable.
    void erase_entry(const LogState& state);

    /// The name of the station whose turn it is, as it wrote it; empty when none did.
    QString read_saver() const;
    void write_saver(const QString& station);
    /// The station that holds the folder at rest and what it does there; empty while none does.
    std::pair<QString, QString> read_rest_holder() const;
    void write_rest_holder(const QString& station, const QString& act);

private:
    DiskFile file_;
    // The head is read at every access to a table and seldom differs.
    QByteArray last_head_;
    std::optional<LogState> last_state_;
};

}
