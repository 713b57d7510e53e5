#pragma once

#include "dictionary/place.h"

/// Configured external actions.
namespace vorn::OST_AKCE {

// clang-format off
#define VORN_LIST(F) \
    F(PORADI, number, 4)    /* unused */ \
    F(NAZEV, text, 30)      /* name of action shown in list of actions */ \
    F(PRG, text, 120)       /* path of program module that the action runs */ \
    F(UZIVATELE, text, 120) /* unused */ \
    F(PARAMETRY, memo)      /* unused */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"OST_AKCE", "OST_AKCE", firm_folder, columns};

}
