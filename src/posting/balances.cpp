/*
 * Lists cash desks or bank accounts with their balances, from the fields that a `BalancesBook`
 * names. The constructor goes over the units twice: first it stores the crown balance as the
 * currency one in the units kept in crowns, then it copies the units with a code into rows in
 * memory. The list and the print both work on those rows, so later saves do not show in them.
 */
#include "posting/balances.h"

#include "frame/kh.h"
#include "frame/tiskw.h"
#include "posting/currency.h"

namespace vorn {

std::vector<AnyField> Balances::columns_of(const BalancesBook& book) {
    std::vector<AnyField> columns(book.units.columns.begin(), book.units.columns.end());
    columns.insert(columns.end(), book.more_columns.begin(), book.more_columns.end());
    return columns;
}

Balances::Balances(Kh& kh, const BalancesBook& book) : book(book), kh_(kh), rows_(columns_of(book)) {
    Table& units = kh.table(book.units);
    const auto as_crowns = [&book](Row& unit) {
        unit.set(book.currency_balance, unit[book.balance]).set(book.currency, crown_currency);
    };
    for (Row unit : units.rows()) {
        // A unit that another station holds locked is passed over without waiting.
        if (unit[book.is_foreign]) {
            cizi_mena_ = true;
        } else if (const Lock lock = units.lock_record(unit.number())) {
            // Other windows read the balance in the currency whatever the desk's currency.
            Row stored = units.read(unit.number());
            // The row is read again under the lock, so that the update does not write back an
            // older state from the scan.
            as_crowns(stored);
            units.update(stored);
        }
    }
    const auto has_code = [&book](const Row& unit) { return !unit[book.code].trimmed().isEmpty(); };
    for (const Row& unit : units.rows(has_code, {book.code})) {
        Row listed = rows_.blank().copy_from(unit);
        // Repeated on the copy, as the stored row stays unchanged where the lock was not had.
        if (!listed[book.is_foreign])
            as_crowns(listed);
        if (book.complete)
            book.complete(listed);
        rows_.append(listed);
    }
    list_.move_to(0);
}

void Balances::tisk() {
    tiskw(kh_, PrintJob(book.layout, rows_).value("cizi_mena", cizi_mena_));
}

}
