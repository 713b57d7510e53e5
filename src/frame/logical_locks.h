#pragma once

#include "frame/kh.h"

#include <tuple>

namespace vorn {

/// The logical table locks that the data sessions of one station hold, and the sign that the station lives.
///
/// A lock is a row of the KH_LOCK table beside the guarded file, which names its holder by user, station and data
/// session. Rows are tested and written under that table's header lock, so only one station can win. A row older than
/// five minutes is free. The locks are advisory: only code that asks for one honours it.
///
/// While a program holds a row, it also holds the engine's lock on a record number far beyond it. The system drops that
/// lock when the program ends, however it ends, so a row of ours without it was left by a program that is gone, and is
/// free at once. The entry of a logged-in station in the registry is shown alive the same way.
class LogicalLocks {
public:
    explicit LogicalLocks(Station& station) : station_(station), session_(station.database()) {}

    Lock take(Kh& kh, Table& guarded, const LockOptions& options);

    /// Shows, until `end_login`, that this station's entry at that row of the registry is alive.
    void begin_login(const QString& registry, RecordNumber entry);
    void end_login();
    /// Whether the station of that entry of the registry still runs; this station's own entry always does.
    bool is_logged_in(const QString& registry, RecordNumber entry);

private:
    struct Claim {
        QString lock_table;
        QString soubor;
        int session_number;

        bool operator<(const Claim& other) const {
            return std::tie(lock_table, soubor, session_number) <
                   std::tie(other.lock_table, other.soubor, other.session_number);
        }
    };
    struct Hold {
        std::shared_ptr<Table> table;
        Lock presence;
        Row written;
        int guards = 0;
    };

    /// Gives the row of whoever stands in the way, or nothing once the lock is taken.
    std::optional<Row> try_take(const Claim& claim);
    void release(const Claim& claim);
    Lock lock_header(Table& table);
    Lock show_presence(Table& table, const Row& row);
    bool shows_presence(Table& table, const Row& row);
    bool is_held_by_another_session(const Claim& claim) const;

    Station& station_;
    /// Of its own, so that no window's transaction delays a row or prolongs the header lock.
    DataSession session_;
    std::map<Claim, Hold> holds_;
    struct Login {
        std::shared_ptr<Table> registry;
        RecordNumber entry = 0;
        Lock presence;
    } login_;
};

}
