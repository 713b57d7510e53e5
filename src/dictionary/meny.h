#pragma once

#include "dictionary/place.h"

/// Foreign currencies and rates.
namespace vorn::MENY {

// clang-format off
#define VORN_LIST(F) \
    F(MENA, text, 3)         /* currency code, three characters */ \
    F(ZEME, text, 20)        /* name of currency */ \
    F(MNOZST, decimal, 6, 0) /* number of currency units the rate is given for */ \
    F(KURS, decimal, 11, 6)  /* rate: crowns for MNOZST units */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {MENA, ZEME};
inline constexpr TableDeclaration table{"MENY", "MENY", firm_folder, columns, tags};

}
