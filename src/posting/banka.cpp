/*
 * Loads bank items and stores new ones together with the balance of their account. `uloz` hands a
 * stored item to `store_stored`; a new one goes through `save_and_tell` to `zapsat_novy`, and
 * there `store_new` fills in and appends the row. The item number CVUPL holds the statement and
 * the place on it in one, as `cvupl3 * items_per_statement` plus the place.
 */
#include "posting/banka.h"

#include "dictionary/dod.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "platform/base/error.h"
#include "posting/stored_rows.h"

namespace vorn {

using namespace PLATBY;

bool Banka::nacti(const QString& id) {
    const bool found = load_by_id(id);
    cvupl3 = row[CVUPL] / items_per_statement;
    return found;
}

bool Banka::uloz() {
    if (is_stored())
        return store_stored();
    return save_and_tell(kh_, "Banka::uloz", [this](Transaction& transaction) { return zapsat_novy(transaction); });
}

Verdict Banka::zapsat_novy(Transaction& transaction) {
    keep_until_commit(transaction);
    // The account may have been removed at another station since the window checked it.
    if (!store_new())
        return Verdict::refuses(book_.unknown_unit_message);
    announce_after(kh_, transaction, id());
    return Verdict::stores();
}

bool Banka::store_new() {
    const auto known = book_.find_unit(kh_, row);
    if (!known)
        return false;
    Table& items = kh_.table(PLATBY::table);
    Table& accounts = kh_.table(UCTYB::table);
    // The account is locked before the number is sought and the balance raised, so both build on
    // its present state.
    Row account = lock_for_update(accounts, *known);

    // The period comes before the number, since `cvumax` takes the year from it.
    row.set(OBDPL, new_period());
    row.set(CVUPL, cvumax(row[BANPL], cvupl3));
    // On a full statement s of n items the next number is s*n + n, which divides to s + 1 and
    // would belong to the next statement.
    if (row[CVUPL] / items_per_statement != cvupl3)
        throw Error(QString("Výpis č. %1 již má nejvyšší možný počet položek.").arg(cvupl3));
    take_from_unit(account);
    row.set(ID, kh_.new_id(IdKind::Bank, items)).set(PLATBY::UZIVATEL, kh_.user().uz_cislo);

    bank_tax.normalise_return(row, row[OBDPL]);
    if (!is_tax_document())
        bank_tax.clear_amounts(row.set(DDDPL, {}));
    const Amounts left = row[ZRUPL] ? Amounts{} : amount();
    items.append(row.set(ZBYPL, left.crowns).set(ZBYPLM, left.currency));

    // The balance moves by the whole amount, even where ZRUPL leaves nothing to post.
    account.set(UCTYB::CISUC, cvupl3).add(UCTYB::ZUSTUC, amount().crowns).add(UCTYB::ZUSTMUC, amount().currency);
    accounts.update(account);
    return true;
}

int Banka::new_period() const {
    return std::max(current_period(PeriodFor::Entry), obdobi(row[DATPL]));
}

int Banka::cvumax(const QString& account, int statement) const {
    const int year = (row[OBDPL] != 0 ? row[OBDPL] : kh_.dod()[DOD::DOBDB]) / 100;
    const int first = statement * items_per_statement;
    // The same numbers recur at other accounts and in other years, hence the filter on top of the
    // range.
    const auto last =
        kh_.table(PLATBY::table).find_last(CVUPL, first, first + items_per_statement - 1, [&](const Row& item) {
            return item[BANPL] == account && item[OBDPL] / 100 == year;
        });
    // An empty statement starts at `first + 1`; the place 0 is not given out.
    return (last ? (*last)[CVUPL] : first) + 1;
}

void Banka::derive(Row& fields) const {
    Payment::derive(fields);
    // An item in crowns carries the same sum in both amounts, after the base class has derived its
    // own fields.
    if (!fields[CIZMPL])
        fields.set(CASPLM, fields[CASPL]);
}

void Banka::with_tax(Row& wanted) const {
    wanted.set(ADRPL, row[ADRPL]).set(DIC, row[DIC]);
}

}
