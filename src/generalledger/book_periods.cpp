/*
 * Aligns the periods stored in DOD with those of a book's units and saves both in one transaction.
 * The book's per_unit flag decides which side leads. The two helpers change rows in memory only,
 * and settle posting periods before entry periods, because an entry period is derived from its
 * posting period.
 */
#include "generalledger/book_periods.h"

#include "dictionary/dod.h"
#include "frame/kh.h"

namespace vorn {
namespace {

// With entry periods in use, a stored 202403 under posting period 202405 is raised to 202405,
// while 202407 stays. When they are not in use, the entry period simply equals the posting period.
int entry_period(const Row& dod, const BookFields::Entry& entry, int stored, int posting_period) {
    return dod[entry.in_use] ? std::max(stored, posting_period) : posting_period;
}

void book_follows_units(const BookFields& fields, Row& dod, std::vector<Row>& units) {
    // Without units there is no lowest period to take, so the book keeps its own.
    if (units.empty())
        return;
    // A unit with no period yet takes the book's first; left at zero, it would become the minimum
    // and reset the book.
    for (Row& unit : units)
        if (unit[fields.unit_period] == 0)
            unit.set(fields.unit_period, dod[fields.period]);
    dod.set(fields.period, lowest_period(units, fields.unit_period));

    if (const auto& entry = fields.entry) {
        for (Row& unit : units)
            unit.set(entry->unit_period, entry_period(dod, *entry, unit[entry->unit_period], unit[fields.unit_period]));
        dod.set(entry->period, lowest_period(units, entry->unit_period));
    }
}

void units_follow_book(const BookFields& fields, Row& dod, std::vector<Row>& units) {
    for (Row& unit : units)
        unit.set(fields.unit_period, dod[fields.period]);

    if (const auto& entry = fields.entry) {
        dod.set(entry->period, entry_period(dod, *entry, dod[entry->period], dod[fields.period]));
        for (Row& unit : units)
            unit.set(entry->unit_period, dod[entry->period]);
    }
}

}

int lowest_period(const std::vector<Row>& units, const Field<int>& period) {
    return std::ranges::min(units, {}, [&](const Row& unit) { return unit[period]; })[period];
}

void normalise_periods(Kh& kh, JournalBook book) {
    const BookFields& fields = BookFields::of(book);
    Transaction transaction(kh.session());
    Row dod = kh.dod();
    std::vector<Row> units = units_of(kh, book);

    if (dod[fields.per_unit])
        book_follows_units(fields, dod, units);
    else
        units_follow_book(fields, dod, units);
    // Has to follow the step above, which may just have changed one of these four periods.
    dod.set(DOD::DOBD, std::min({dod[DOD::DOBDP], dod[DOD::DOBDB], dod[DOD::DOBDD], dod[DOD::DOBDO]}));

    for (Row& unit : units)
        kh.table(fields.units).update(unit);
    kh.save_only_row(DOD::table, dod);
    transaction.commit();
}

}
