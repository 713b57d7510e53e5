// The book number of an invoice.

#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "frame/kh.h"
#include "posting/faktura.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

using namespace FAKTURY;

// The numbering modes; any higher one leaves four digits to the month.
constexpr int running_numbers = 1;
constexpr int month_and_two_digits = 2;
constexpr int month_and_three_digits = 3;

// Kinds without a series of their own share one run of numbers with the other such kinds of their
// side.
bool has_own_series(const Row& kind) {
    return kind[DRUFAKT::VL_RADA] || kind[DRUFAKT::ZALOHOVA];
}

// Keep is a preview: it reserves nothing, so a later save may get another number. Advance reads
// the counter again under the lock, so that two stations cannot draw the same one. A counter at 0
// gives 1 and is stored as 2.
int draw_number(Kh& kh, Table& table, const Row& settings, const Field<int>& next, Faktura::Counter counter) {
    if (counter == Faktura::Counter::Keep)
        return std::max(settings[next], 1);

    Transaction transaction(kh.session());
    Row locked = lock_for_update(table, settings);
    const int number = std::max(locked[next], 1);
    table.update(locked.set(next, number + 1));
    transaction.commit();
    return number;
}

}

bool is_numbered_by_month(int numbering_mode) {
    return numbering_mode > running_numbers;
}

int month_number_base(int numbering_mode, int period) {
    const int month = period % 100;
    return month * (numbering_mode == month_and_two_digits     ? 100
                    : numbering_mode == month_and_three_digits ? 1000
                                                               : 10000);
}

// A number already written on a received invoice is protected here only once the invoice has an
// identity; for a new one prepare_new asks keeps_its_number before it calls. An unknown kind gives
// 0.
void Faktura::sb_cislo(Counter counter) {
    if (keeps_its_number() && !id().isEmpty())
        return;

    const Row dod = kh_.dod();
    const auto kind = find_kind();
    if (!kind)
        row.set(SBOFA, 0);
    else if (is_numbered_by_month(dod[is_received() ? DOD::DF_CIS : DOD::OF_CIS]))
        row.set(SBOFA, number_by_month(*kind));
    else if (has_own_series(*kind))
        row.set(SBOFA, draw_number(kh_, kh_.table(DRUFAKT::table), *kind, DRUFAKT::CISFA, counter));
    else
        row.set(SBOFA, draw_number(kh_, kh_.table(DOD::table), dod, is_received() ? DOD::DSFAD : DOD::DSFAO, counter));
}

/// Some firms write the number on a received invoice as soon as it is entered.
bool Faktura::keeps_its_number() const {
    return is_received() && row[SBOFA] != 0 && kh_.dod()[DOD::FIX_DFCIS];
}

int Faktura::number_by_month(const Row& kind) const {
    const Row dod = kh_.dod();
    const Table& book = kh_.table(FAKTURY::table);
    const auto in_series = [&](const Row& other) {
        return other[SMEFA] == row[SMEFA] && (!has_own_series(kind) || other[DRUFA] == row[DRUFA]);
    };
    // Booked invoices count from period DOBDU1 on, so numbers of earlier periods may come round
    // again. Among the waiting ones the invoice itself is left out, or its own number would block
    // it.
    const auto is_taken = [&](int number) {
        const auto booked = [&](const Row& other) { return in_series(other) && other[OBDFA] >= dod[DOD::DOBDU1]; };
        const auto waiting = [&](const Row& other) { return in_series(other) && other[ID] != id(); };
        return !find_where(book, SBOFA, number, booked).empty() ||
               (is_received() && dod[DOD::FIX_DFCIS] &&
                !find_where(kh_.table(FAKTURYD::table), SBOFA, number, waiting).empty());
    };

    // OBDFA must be final by now. For March with two digits the base is 300, and with 301 and 302
    // booked the result is 303. After 399 comes 400, or 401 if an April invoice already has 400.
    int number = month_number_base(dod[is_received() ? DOD::DF_CIS : DOD::OF_CIS], row[OBDFA]);
    for (const Row& other : find_where(book, OBDFA, row[OBDFA], in_series))
        number = std::max(number, other[SBOFA]);
    // A busy month runs on into the next one's numbers, which then steps over them.
    do
        ++number;
    while (is_taken(number));
    return number;
}

}
