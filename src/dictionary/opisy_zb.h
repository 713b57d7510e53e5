#pragma once

#include "dictionary/place.h"

/// Items of issued documents.
namespace vorn::OPISY_ZB {

// clang-format off
#define VORN_LIST(F) \
    F(ID_FA, text, 11)          /* document (OPISY.ID) */ \
    F(ZCIS, long_number, 10)    /* item number (from the price list) */ \
    F(ZNAZ, text, 40)           /* item name */ \
    F(ZMNO, decimal, 12, 3)     /* quantity */ \
    F(ZCEN, decimal, 12, 3)     /* price per unit */ \
    F(ZJME, text, 4)            /* unit of measure */ \
    F(ZSAZ, decimal, 5, 2)      /* VAT rate in per cent */ \
    F(ZCASTKAB, decimal, 16, 2) /* amount without VAT */ \
    F(ZCASTKA, decimal, 16, 2)  /* amount with VAT */ \
    F(ZALOHA, text, 1)          /* "Z" marks an advance line */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID_FA};
inline constexpr TableDeclaration table{"OPISY_ZB", "OPISY_ZB", firm_folder, columns, tags};

}
