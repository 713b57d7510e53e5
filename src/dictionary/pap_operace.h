#pragma once

#include "dictionary/place.h"

/// Special operations of state-funded organisations.
namespace vorn::PAP_OPERACE {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)       /* identity of operation (a unique text without a type letter) */ \
    F(ZKRATKA, text, 10)  /* short name of operation */ \
    F(NAZEV, text, 30)    /* name of operation */ \
    F(UCET, text, 10)     /* account of auxiliary analytical overview */ \
    F(POHYB, number, 2)   /* kind of movement: increases 1 to 20, decreases 51 to 70 */ \
    F(ICO_AP, text, 10)   /* company identification number of partner of receivable or payable */ \
    F(ICO_TRAN, text, 10) /* company identification number of partner of transaction */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, ZKRATKA, UCET, NAZEV};
inline constexpr TableDeclaration table{"PAP_OPERACE", "PAP_OPERACE", firm_folder, columns, tags};

}
