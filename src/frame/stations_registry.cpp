/*
 * Keeps a table of the stations that are logged in, in which a blank name marks a free entry. A
 * login claims an entry and a logical lock tied to its record number, and other stations test that
 * lock to learn whether the program behind the entry still runs. Login and clean-up both hold the
 * header lock, so they cannot work on the registry at the same time.
 */
#include "frame/stations_registry.h"

#include "frame/kh.h"
#include "frame/logical_locks.h"

namespace vorn {
namespace {

// The name is cut to the width of the column, because it is compared with stored values; a longer
// name would never match its own entry.
QString own_entry(const Kh& kh) {
    return kh.station().name().left(STANICE::STANICE.width).trimmed();
}

QString registry_path(const Kh& kh) {
    return kh.paths().resolve(kh.station().path_of(STANICE::table) + ".DBF");
}

// Passing an empty station and moment frees the entry. When the record cannot be locked, the entry
// silently stays as it was.
void write_entry(Table& registry, Row entry, const QString& station, DateTime moment) {
    if (const Lock lock = registry.lock_record(entry.number()))
        registry.update(entry.set(STANICE::STANICE, station).set(STANICE::CAS, moment));
}

/// Frees the entries of stations whose program has ended without logging out, and of those that `is_stale` names.
void free_entries(Kh& kh, const std::function<bool(const Row&)>& is_stale = {}) {
    if (!kh.session().exists(STANICE::table))
        return;
    Table& registry = kh.table(STANICE::table);
    // A station shows that it lives only once its entry is written, both under this lock.
    const Lock header = registry.lock_header();
    if (!header)
        return;
    LogicalLocks& liveness = kh.station().logical_locks();
    for (const Row& entry : registry.rows()) {
        const QString station = entry[STANICE::STANICE].trimmed();
        if (station.isEmpty() || station == own_entry(kh))
            continue;
        // An entry whose login lock is gone is freed at once; is_stale can also free one whose
        // lock is still held.
        if (!liveness.is_logged_in(registry_path(kh), entry.number()) || (is_stale && is_stale(entry)))
            write_entry(registry, entry, {}, {});
    }
}

}

void register_station(Kh& kh) {
    if (!kh.session().exists(STANICE::table))
        create_table(registry_path(kh), Schema::make(STANICE::columns));
    Table& registry = kh.table(STANICE::table);
    const Lock header = registry.lock_header(); // Two stations must not pick the same free entry.
    if (!header)
        return;
    // An entry left by an earlier run of this station is used again before a free one, and a row
    // is appended only when there is neither.
    auto entry = registry.find(STANICE::STANICE, own_entry(kh));
    if (!entry)
        entry = registry.find(STANICE::STANICE, "");
    const Row chosen = entry ? *entry : registry.append(registry.blank());
    kh.station().logical_locks().begin_login(registry_path(kh), chosen.number());
    write_entry(registry, chosen, own_entry(kh), kh.now());
}

void unregister_station(Kh& kh) {
    kh.station().logical_locks().end_login();
    if (!kh.session().exists(STANICE::table))
        return;
    Table& registry = kh.table(STANICE::table);
    // Every entry with this name is freed, in case there is more than one.
    for (const Row& entry : registry.find_all(STANICE::STANICE, own_entry(kh)))
        write_entry(registry, entry, {}, {});
}

QStringList other_stations(Kh& kh) {
    free_entries(kh);
    QStringList names;
    if (kh.session().exists(STANICE::table))
        for (const Row& entry : kh.table(STANICE::table).rows())
            names << entry[STANICE::STANICE].trimmed();
    names.removeAll(QString());
    names.removeAll(own_entry(kh));
    return names;
}

void forget_ended_stations(Kh& kh) {
    free_entries(kh);
}

void clear_stale_stations(Kh& kh) {
    constexpr int one_day = 86'400;
    // The moment is written at login and not renewed here, so this measures the age of the login.
    // At 10:00 today, an entry from 9:59 yesterday goes and one from 10:00 stays.
    const DateTime day_ago = kh.now().add_seconds(-one_day);
    free_entries(kh, [&](const Row& entry) { return entry[STANICE::CAS] < day_ago; });
}

}
