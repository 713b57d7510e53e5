#pragma once

#include "platform/base/date.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// A line of the payment balance: the cash desks, the bank accounts, or the invoices due on a day.
namespace BILANCE {
// clang-format off
#define VORN_LIST(F) \
    F(POPIS, text, 30) \
    F(DRUH, text, 1)          /* "P" cash desks, "B" bank accounts, "F" invoices due */ \
    F(DAT, date) \
    F(POCATEK, decimal, 14, 2) /* the desks' or accounts' balance; for invoices the running balance before them */ \
    F(PRIJEM, decimal, 14, 2) \
    F(VYDEJ, decimal, 14, 2) \
    F(KONEC, decimal, 14, 2)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// A short forecast of the money: what the desks and bank accounts hold, then the open invoices day by day as they fall
/// due, issued ones as receipts and received ones as expenses, with the balance after each day. What falls due up to
/// the balance date is one line.
struct PaymentForecast {
    static PaymentForecast proposed(Kh& kh);

    MemoryRows rows(Kh& kh) const;
    bool tiskni(Kh& kh, const QString& file = {}) const;

    Date datump;
    Date datum1;
    Date datum2;
};

}
