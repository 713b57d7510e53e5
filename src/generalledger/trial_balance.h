#pragma once

#include "generalledger/account_sums.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

/// One account of the trial balance. The closing columns are the gross sums of each side, not a net balance.
namespace PREDVAHA {
// clang-format off
#define VORN_LIST(F) \
    F(TR, number, 1)      /* class */ \
    F(SYN, number, 3) \
    F(UCET, number, 8) \
    F(ZUSTPMD, decimal)   /* opening state */ \
    F(ZUSTPDAL, decimal) \
    F(POHYBMMD, decimal)  /* turnover */ \
    F(POHYBMDAL, decimal) \
    F(ZUSTKMD, decimal)   /* closing state */ \
    F(ZUSTKDAL, decimal)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The trial balance (obratová předvaha): for each account its opening state, turnover and closing state.
struct TrialBalance {
    YearToDate bounds;
    bool analytic = false;
    bool one_month = false; ///< The turnover of the end period alone, in place of that from the year's start.
    bool irozvrh = false;   ///< Every account of the chart, also those without an amount.
    bool irozdil = false;   ///< The opening state as a balance on one side.

    MemoryRows rows(Kh& kh) const;
    /// Prints, or with a file writes a workbook; false when that was not written.
    bool tiskni(Kh& kh, const QString& file = {}) const;
};

}
