#pragma once

#include "dictionary/place.h"

/// Items prepared for invoicing.
namespace vorn::VSTUP {

// clang-format off
#define VORN_LIST(F) \
    F(ZCFM, long_number, 10)    /* customer number (AFM.FCIS) */ \
    F(ZCIS, long_number, 10)    /* number of prepared (pro-forma) invoice that the item belongs to */ \
    F(ZCIS_ZB, number, 3)       /* item code */ \
    F(ZNAR, text, 40)           /* item name */ \
    F(ZMNO, decimal, 12, 3)     /* quantity */ \
    F(ZCEN, decimal, 12, 2)     /* price per unit */ \
    F(ZJME, text, 4)            /* unit of measure */ \
    F(ZSAZ, decimal, 5, 2)      /* VAT rate in per cent */ \
    F(ZCAS, decimal, 16, 2)     /* amount */ \
    F(ZSOU, logical)            /* already invoiced */ \
    F(FAKTURA, long_number, 10) /* number of invoice that took the item */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"VSTUP", "VSTUP", firm_folder, columns};

}
