#pragma once

#include "dictionary/place.h"

/// Reverse-charge supply codes.
namespace vorn::PDP_CIS {

// clang-format off
#define VORN_LIST(F) \
    F(ID_PLN, number, 3)  /* number of supply kind (the key that the reverse-charge lines refer to) */ \
    F(KOD_PLN, text, 14)  /* code of supply kind as the reverse-charge statement reports it */ \
    F(NAZEV, text, 30)    /* name of supply kind */ \
    F(JEDNOTKA, text, 12) /* unit of quantity (pieces, grams, kilograms and the like) */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID_PLN, KOD_PLN};
inline constexpr TableDeclaration table{"PDP_CIS", "PDP_CIS", firm_folder, columns, tags};

}
