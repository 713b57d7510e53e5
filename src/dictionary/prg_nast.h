#pragma once

#include "dictionary/place.h"

/// Settings of the whole installation. One row.
namespace vorn::PRG_NAST {

// clang-format off
#define VORN_LIST(F) \
    F(VERZE, text, 12)      /* version of program that last ran on installation */ \
    F(K_VERZI, logical)     /* version guard: warn when an older program version is started */ \
    F(STRU_NAST, number, 5) /* version of settings-folder structures (the settings repair sets it to 1) */ \
    F(AKTUAL, number, 1)    /* update-check interval: 1 daily, 2 weekly, 3 monthly, any other value never */ \
    F(POSL_AKT, date)       /* date of last recorded update check */ \
    F(EML_PRG, text, 40)    /* address to which error reports are mailed */ \
    F(EML_CHYBY, logical)   /* error reports by e-mail allowed */ \
    F(EML_OUTL, logical)    /* unused */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"PRG_NAST", "PRG_NAST", settings_folder, columns};

}
