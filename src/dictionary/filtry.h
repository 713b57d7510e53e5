#pragma once

#include "dictionary/place.h"

/// Stored user filters.
namespace vorn::FILTRY {

// clang-format off
#define VORN_LIST(F) \
    F(FORM, text, 10)      /* name of form (list) that the filter belongs to */ \
    F(ID, number, 5)       /* number of filter, common to its rows */ \
    F(NAZEV, text, 20)     /* name of filter, shown in list's filter choice */ \
    F(POZICE, number, 2)   /* position of condition in filter, 1 to 3 */ \
    F(NEGACE, logical)     /* whole filter is negated (first row) */ \
    F(SPOJKA, number, 1)   /* connective to previous condition: 2 "and", 1 "or" */ \
    F(POLE, text, 30)      /* field that the condition tests */ \
    F(RELACE, text, 5)     /* relation: "=", "<>", "<", "<=", ">", ">=", or "$" */ \
    F(HODNOTA1, text, 30)  /* first value as text; numbers with a decimal point, dates as dd.mm.yyyy */ \
    F(HODNOTA2, text, 30)  /* second value of a range, in same form */ \
    F(DOTAZ1, logical)     /* ask the user for value when the filter is applied */ \
    F(UZIVATEL, number, 5) /* unused */ \
    F(SOUKROMY, logical)   /* unused */ \
    F(PODMINKA, text, 100) /* whole filter's condition as the list applies it (first row) */ \
    F(NAPIS, text, 100)    /* readable text of whole condition, shown to user (first row) */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {FORM, NAZEV, ID};
inline constexpr TableDeclaration table{"FILTRY", "FILTRY", firm_folder, columns, tags};

}
