#pragma once

#include "dictionary/place.h"

/// Payments other than invoices in the payment order being prepared.
namespace vorn::UHRADYO {

// clang-format off
#define VORN_LIST(F) \
    F(ANO, text, 1)           /* unused */ \
    F(DRUFA, text, 2)         /* unused */ \
    F(SBOFA, long_number, 10) /* unused */ \
    F(CISFA, long_number, 10) /* variable symbol */ \
    F(CASFA, decimal, 14, 2)  /* amount (copied into archived copy of order) */ \
    F(ZBYFA, decimal, 14, 2)  /* amount to be paid */ \
    F(PRIFA, date)            /* unused */ \
    F(SPLFA, date)            /* date of payment (the order's date when left empty) */ \
    F(DATFA, date)            /* due date (copied into archived copy of order) */ \
    F(AD1FA, text, 30)        /* first part of description */ \
    F(AD2FA, text, 30)        /* second part of description */ \
    F(UCTFA, text, 23)        /* payee's account */ \
    F(SPEFA, long_number, 10) /* specific symbol */ \
    F(KONFA, number, 4)       /* constant symbol */ \
    F(PLCFA, logical)         /* unused */ \
    F(ZRUFA, logical)         /* unused */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"UHRADYO", "UHRADYO", firm_folder, columns};

}
