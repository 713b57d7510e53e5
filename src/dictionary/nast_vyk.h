#pragma once

#include "dictionary/place.h"

/// Statement settings.
namespace vorn::NAST_VYK {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)     /* identity of user-defined report (a unique text without a type letter) */ \
    F(SOUBOR, text, 11) /* the definition lies in the file "VYK" followed by this */ \
    F(NAZEV, text, 40)  /* name of report */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, SOUBOR, NAZEV};
inline constexpr TableDeclaration table{"NAST_VYK", "NAST_VYK", firm_folder, columns, tags};

}
