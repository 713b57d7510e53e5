#pragma once

#include "dictionary/place.h"

/// Manual corrections of statements.
namespace vorn::KOR_VYK {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)       /* identity of correction set (a unique text without a type letter) */ \
    F(TYP, text, 2)       /* statement: "VP" or "VZ" profit and loss, "RP" or "RZ" balance sheet, "CF" cash flow */ \
    F(OBD1, number, 6)    /* first period of statement */ \
    F(OBD2, number, 6)    /* last period of statement */ \
    F(POPIS, text, 40)    /* the period range in words */ \
    F(DAT_CAS, date_time) /* date and time of last saving */ \
    F(VSE, logical)       /* corrections apply to previous-period column (false: to current column) */ \
    F(ZAZNAMY, memo)      /* corrections, one line each (format below) */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, TYP, OBD1, OBD2, POPIS};
inline constexpr TableDeclaration table{"KOR_VYK", "KOR_VYK", firm_folder, columns, tags};

}
