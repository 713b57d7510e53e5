#pragma once

#include "generalledger/account_movements.h"

namespace vorn {

/// One line of an account's inventory.
namespace INVENTURA {
// clang-format off
#define VORN_LIST(F) \
    F(KLIC, text, 12)       /* the caption of a summary line; empty on an item */ \
    F(OBDOBI, number, 6) \
    F(DOKLAD, text, 15) \
    F(UCET, number, 8) \
    F(STR, number, 3) \
    F(ZAK, text, 10) \
    F(MD, decimal, 16, 2) \
    F(DAL, decimal, 16, 2) \
    F(POZN, text, 40) \
    F(POZN2, text, 30) \
    F(VARS, text, 10)       /* the document's variable symbol, or the pairing mark */ \
    F(VARS2, text, 10)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The inventory of an account at the end of a period: its opening balance, what moved before the range and the items
/// of the range that are not paired, which together make up its balance.
struct AccountInventory {
    enum class Variant { UnpairedWithSums = 1, UnpairedOnly, SumsByAccount, BalanceOnly };

    /// The first period of the items: the first month of the year in place of the opening period.
    int start(const Firm& firm) const;
    /// The last day of the end period, as dd.mm.yyyy.
    QString tx_den() const;
    MemoryRows lines(Kh& kh) const;
    void print(Kh& kh) const;

    MovementSelection selection;
    Variant variant = Variant::UnpairedWithSums;
    bool physical = false; ///< "Fyzická inventura" in place of "Dokladová".
};

}
