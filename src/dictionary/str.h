#pragma once

#include "dictionary/place.h"

/// Cost centres.
namespace vorn::STR {

// clang-format off
#define VORN_LIST(F) \
    F(SCIS, number, 3)   /* cost centre number */ \
    F(SNAZ, text, 20)    /* name of cost centre */ \
    F(VEDLEJSI, logical) /* centre belongs to secondary activity of a non-business organisation */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {SCIS, SNAZ};
inline constexpr TableDeclaration table{"STR", "STR", firm_folder, columns, tags};

}
