#pragma once

#include "platform/xbase/cursor.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;
struct PrintJob;

/// The fields by which the balances of cash desks and of bank accounts are listed.
struct BalancesBook {
    const TableDeclaration& units;
    Field<QString> code;
    Field<bool> is_foreign;
    Field<QString> currency;
    Field<Decimal> balance;
    Field<Decimal> currency_balance;
    /// Shown, for three seconds, in place of a list without units.
    const char* none_message;
    const char* layout;
    /// Fields that the list has besides those of the unit, and what fills them; both may be empty.
    std::span<const AnyField> more_columns;
    void (*complete)(Row& listed);
};

/// The balance of every unit with a code, in the unit's own currency and in crowns, as they stand when it is made.
/// A unit in crowns shows its balance in crowns as the one in its currency, and is stored so where it can be locked.
class Balances {
public:
    Balances(Kh& kh, const BalancesBook& book);

    bool is_empty() const { return rows_.is_empty(); }
    /// Some unit is kept in a foreign currency.
    bool cizi_mena() const { return cizi_mena_; }
    Cursor& list() { return list_; }
    void tisk();

    const BalancesBook& book;

private:
    static std::vector<AnyField> columns_of(const BalancesBook& book);

    Kh& kh_;
    MemoryRows rows_;
    Cursor list_{rows_};
    bool cizi_mena_ = false;
};

}
