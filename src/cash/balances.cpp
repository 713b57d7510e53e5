/*
 * Describes the cash desks to the shared balances list and keeps the count sheet of one desk. The
 * constructor fills one row for each denomination, spocti() turns the counts into a total, and
 * tisk() prints the total last computed, so spocti() must run after a count changes.
 */
#include "cash/balances.h"

#include "dictionary/pokl.h"
#include "frame/kh.h"
#include "frame/tiskw.h"

namespace vorn {

const BalancesBook cash_balances{
    .units = POKL::table,
    .code = POKL::DRUPO,
    .is_foreign = POKL::CIZMPO,
    .currency = POKL::MENAPO,
    .balance = POKL::ZUSTPO,
    .currency_balance = POKL::ZUSTMPO,
    .none_message = "Není definována žádná pokladna",
    .layout = "r0zustpo",
    .more_columns = {},
    .complete = nullptr,
};

CashCount::CashCount(Kh& kh, const Balances& balances, const Row& desk)
    : zustatek(desk[balances.book.currency_balance]), xdat(kh.datum()), kh_(kh), desk_(desk) {
    for (const char* value : {"5000", "2000", "1000", "500", "200", "100", "50", "20", "10", "5", "2", "1", "0.50"})
        rows_.append(rows_.blank().set(VYCET::HODNOTA, Decimal::parse(value).value()));
    // The cursor was built over rows that were still empty, so it is placed after they are filled.
    list_.move_to(0);
}

void CashCount::spocti() {
    // Three notes of 2000 and four coins of 0.50 give 6002.
    Decimal total;
    for (const Row& row : rows_.rows())
        total += row[VYCET::HODNOTA] * row[VYCET::POCET];
    celkem_ = total;
}

void CashCount::tisk() {
    tiskw(kh_, PrintJob("r0vycet", rows_)
                   .record("POKL1", desk_)
                   .value("xdat", xdat)
                   .value("celkem", celkem_)
                   .value("zustatek", zustatek));
}

}
