#pragma once

#include "dictionary/place.h"

/// Receivable blocks.
namespace vorn::BLOKYPOH {

// clang-format off
#define VORN_LIST(F) \
    F(DRUBL, text, 2)   /* block code, two characters */ \
    F(NAZBL, text, 20)  /* name of block */ \
    F(KONKURZ, logical) /* receivables of block are in bankruptcy */ \
    F(U_SOUDU, logical) /* receivables of block are sued */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {DRUBL, NAZBL};
inline constexpr TableDeclaration table{"BLOKYPOH", "BLOKYPOH", firm_folder, columns, tags};

}
