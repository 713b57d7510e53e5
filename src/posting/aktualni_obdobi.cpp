/*
 * Answers which period a cash desk, a bank account or an invoice kind is in, and turns a period
 * into dates. A period is one number, the year times 100 plus the month, so later periods compare
 * as greater. Cash and bank share `current_period`, which a `PeriodSettings` tells what fields to
 * read; invoices look up their kind first, because its side decides which fields of DOD count. In
 * both, a unit's own period goes before that of the book, and 0 leaves the book's in force.
 */
#include "posting/aktualni_obdobi.h"

#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

/// Where cash and bank keep their periods: the book's in DOD, a unit's in its own row, where 0 means none.
struct PeriodSettings {
    Field<int> posting;
    Field<bool> has_entry_period;
    Field<int> entry;
    Field<bool> kept_by_unit;
    const TableDeclaration& units;
    Field<QString> unit_code;
    Field<int> unit_posting;
    Field<int> unit_entry;
};

constexpr PeriodSettings cash_periods{DOD::DOBDP,  DOD::DPOKL_POR, DOD::DOBDP_POR, DOD::DOBDJP,
                                      POKL::table, POKL::DRUPO,    POKL::OBDJP,    POKL::OBDJP_POR};
constexpr PeriodSettings bank_periods{DOD::DOBDB,   DOD::DBANK_POR, DOD::DOBDB_POR, DOD::DOBDJB,
                                      UCTYB::table, UCTYB::DRUUC,   UCTYB::OBDJB,   UCTYB::OBDJB_POR};

int current_period(Kh& kh, const PeriodSettings& book, const QString& code, PeriodFor purpose) {
    const Row dod = kh.dod();
    // Without a separate entry period in the firm, a question for entry is answered like one for
    // posting.
    const bool for_entry = purpose == PeriodFor::Entry && dod[book.has_entry_period];
    const int of_book = dod[for_entry ? book.entry : book.posting];

    // An unknown code gives no unit, and so the period of the book.
    const auto unit = dod[book.kept_by_unit] ? kh.table(book.units).find(book.unit_code, code) : std::nullopt;
    if (!unit)
        return of_book;
    // Nothing is entered behind the period that the unit posts into.
    const int of_unit = std::max((*unit)[book.unit_posting], for_entry ? (*unit)[book.unit_entry] : 0);
    // A unit posting into 202405 with entry at 202403 answers 202405 for entry; with both at 0 the
    // book decides.
    return of_unit != 0 ? of_unit : of_book;
}

}

int aktualni_obdobi::pokladny(Kh& kh, const QString& desk, PeriodFor purpose) {
    return current_period(kh, cash_periods, desk, purpose);
}

int aktualni_obdobi::banky(Kh& kh, const QString& account, PeriodFor purpose) {
    return current_period(kh, bank_periods, account, purpose);
}

int aktualni_obdobi::faktur(Kh& kh, const QString& kind) {
    const Row dod = kh.dod();
    const auto settings = kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, kind);
    const bool received = settings && (*settings)[DRUFAKT::SMEFA] == invoice_side::received;
    if (settings && dod[received ? DOD::DOBDJD : DOD::DOBDJO] && (*settings)[DRUFAKT::OBDJF] != 0)
        return (*settings)[DRUFAKT::OBDJF];
    return dod[received ? DOD::DOBDD : DOD::DOBDO];
}

Date last_day_of_period(int period) {
    // The clamp gives 202400 January and 202413 December, where `Date` would otherwise get a month
    // that does not exist.
    return Date(period / 100, std::clamp(period % 100, 1, 12), 1).last_of_month();
}

Date within_period(int period, Date wanted) {
    // Both sides go through `obdobi` of a real date, so 10 December 2024 also lies in 202413.
    return obdobi(wanted) == obdobi(last_day_of_period(period)) ? wanted : last_day_of_period(period);
}

}
