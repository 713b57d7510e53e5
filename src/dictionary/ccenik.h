#pragma once

#include "dictionary/place.h"

/// Auxiliary price list.
namespace vorn::CCENIK {

// clang-format off
#define VORN_LIST(F) \
    F(CCIS, number, 3)     /* item number */ \
    F(CNAR, text, 40)      /* item text */ \
    F(CJME, text, 4)       /* unit */ \
    F(CSAZ, decimal, 5, 2) /* VAT rate in percent */ \
    F(CCEN, decimal, 8, 2) /* price per unit */ \
    F(CNAR1, text, 40)     /* unused */ \
    F(CNAR2, text, 40)     /* unused */ \
    F(CNAR3, text, 40)     /* unused */ \
    F(CUCET, number, 8)    /* revenue account of item */ \
    F(CSTR, number, 3)     /* revenue cost centre of item */ \
    F(CZALOHA, logical)    /* item is an advance */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {CCIS, CNAR};
inline constexpr TableDeclaration table{"CCENIK", "CCENIK", firm_folder, columns, tags};

}
