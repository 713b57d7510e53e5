#pragma once

#include "dictionary/place.h"

/// Form and grid configuration per user.
namespace vorn::CFG_FORM {

// clang-format off
#define VORN_LIST(F) \
    F(UZIVATEL, number, 5) /* user number */ \
    F(FORM, text, 12)      /* name of form, in capitals */ \
    F(DRUH, text, 1)       /* kind of setting: "G" layout of a list grid */ \
    F(NAZEV, text, 12)     /* name of grid within the form, in capitals */ \
    F(HODNOTY, memo)       /* setting's values (for a grid, the column layout; format below) */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {UZIVATEL, FORM, DRUH, NAZEV};
inline constexpr TableDeclaration table{"CFG_FORM", "CFG_FORM", firm_folder, columns, tags};

}
