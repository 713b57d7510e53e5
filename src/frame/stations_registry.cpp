#include "frame/stations_registry.h"

#include "frame/kh.h"

namespace vorn {
namespace {

QString own_entry(const Kh& kh) {
    return kh.station().name().left(STANICE::STANICE.width).trimmed();
}

void write_entry(Table& registry, Row entry, const QString& station, DateTime moment) {
    if (const Lock lock = registry.lock_record(entry.number()))
        registry.update(entry.set(STANICE::STANICE, station).set(STANICE::CAS, moment));
}

}

void register_station(Kh& kh) {
    if (!kh.session().exists(STANICE::table))
        create_table(kh.paths().resolve(kh.station().path_of(STANICE::table) + ".DBF"), Schema::make(STANICE::columns));
    Table& registry = kh.table(STANICE::table);
    const Lock header = registry.lock_header(); // Two stations must not pick the same free entry.
    if (!header)
        return;
    auto entry = registry.find(STANICE::STANICE, own_entry(kh));
    if (!entry)
        entry = registry.find(STANICE::STANICE, "");
    write_entry(registry, entry ? *entry : registry.append(registry.blank()), own_entry(kh), kh.now());
}

void unregister_station(Kh& kh) {
    if (!kh.session().exists(STANICE::table))
        return;
    Table& registry = kh.table(STANICE::table);
    for (const Row& entry : registry.find_all(STANICE::STANICE, own_entry(kh)))
        write_entry(registry, entry, {}, {});
}

QStringList other_stations(Kh& kh) {
    QStringList names;
    if (kh.session().exists(STANICE::table))
        for (const Row& entry : kh.table(STANICE::table).rows())
            names << entry[STANICE::STANICE].trimmed();
    names.removeAll(QString());
    names.removeAll(own_entry(kh));
    return names;
}

void clear_stale_stations(Kh& kh) {
    constexpr int one_day = 86'400;
    Table& registry = kh.table(STANICE::table);
    for (const Row& entry : registry.rows())
        if (!entry[STANICE::STANICE].isEmpty() && entry[STANICE::CAS] < kh.now().add_seconds(-one_day))
            write_entry(registry, entry, {}, {});
}

}
