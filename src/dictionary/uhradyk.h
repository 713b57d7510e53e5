#pragma once

#include "dictionary/place.h"

/// Recurring payments kept as templates.
namespace vorn::UHRADYK {

// clang-format off
#define VORN_LIST(F) \
    F(CISFA, long_number, 10) /* variable symbol */ \
    F(CASFA, decimal, 14, 2)  /* amount */ \
    F(ZBYFA, decimal, 14, 2)  /* amount to be paid */ \
    F(SPLFA, date)            /* date of payment */ \
    F(AD1FA, text, 30)        /* description */ \
    F(UCTFA, text, 23)        /* payee's account */ \
    F(SPEFA, long_number, 10) /* specific symbol */ \
    F(KONFA, number, 4)       /* constant symbol */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"UHRADYK", "UHRADYK", firm_folder, columns};

}
