#pragma once

#include "posting/balances.h"

/// The count of the cash in a desk, by denomination.
namespace vorn::VYCET {
// clang-format off
#define VORN_LIST(F) \
    F(HODNOTA, decimal, 7, 2) /* the note or coin */ \
    F(POCET, number, 10)      /* how many were counted */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

extern const BalancesBook cash_balances;

/// The count sheet of one desk: the notes and coins counted, and the balance it is printed beside. Nothing of it is
/// stored.
class CashCount {
public:
    /// Of the current row of a list of `Balances`.
    CashCount(Kh& kh, const Balances& balances, const Row& desk);

    /// The counted total; it follows the counts as each is left.
    Decimal celkem() const { return celkem_; }
    void spocti();
    void tisk();

    Cursor& list() { return list_; }
    const Row& desk() const { return desk_; }
    /// The balance to compare with, which the user may change for the print.
    Decimal zustatek;
    Date xdat;

private:
    Kh& kh_;
    Row desk_;
    MemoryRows rows_{VYCET::columns};
    Cursor list_{rows_};
    Decimal celkem_;
};

}
