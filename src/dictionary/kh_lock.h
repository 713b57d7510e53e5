#pragma once

#include "dictionary/place.h"

/// Logical locks between stations: one row for each guarded file of the folder.
namespace vorn::KH_LOCK {

// clang-format off
#define VORN_LIST(F) \
    F(PROGRAM, text, 20)         /* holder's program; empty when free */ \
    F(SOUBOR, text, 20)          /* name of guarded file */ \
    F(UZIVATEL, long_number, 10) /* holder's user number; 0 when free */ \
    F(STANICE, text, 20)         /* holder's station; empty when free */ \
    F(DS, number, 3)             /* holder's data session */ \
    F(CAS, date_time)            /* when last taken or released */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {SOUBOR, UZIVATEL, STANICE};
inline constexpr TableDeclaration table{"KH_LOCK", "KH_LOCK", firm_folder, columns, tags};

}
