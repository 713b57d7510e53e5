#pragma once

#include "dictionary/place.h"

/// Bank accounts.
namespace vorn::UCTYB {

// clang-format off
#define VORN_LIST(F) \
    F(DRUUC, text, 2)           /* bank account code, two characters */ \
    F(NAZUC, text, 20)          /* name of bank account */ \
    F(UCETB1, number, 6)        /* account number prefix (up to 6 digits, 0 for none) */ \
    F(UCETB2, long_number, 10)  /* account number (up to 10 digits) */ \
    F(UCETB3, number, 3)        /* three-digit suffix of older account numbers (0 for none) */ \
    F(KODB, number, 4)          /* bank code (4 digits) */ \
    F(UCTUC, number, 8)         /* analytic account of bank account */ \
    F(STRUC, number, 3)         /* cost centre of bank account */ \
    F(UD1PLP, number, 8)        /* VAT account at reduced rate for receipts */ \
    F(UD2PLP, number, 8)        /* VAT account at basic rate for receipts */ \
    F(UD1PLV, number, 8)        /* VAT account at reduced rate for expenses */ \
    F(UD2PLV, number, 8)        /* VAT account at basic rate for expenses */ \
    F(PREPLP, number, 8)        /* proposed counter-account of receipts */ \
    F(PREPLV, number, 8)        /* proposed counter-account of expenses */ \
    F(STAUCM, number, 8)        /* account of unidentified receipts */ \
    F(STAUCD, number, 8)        /* account of unidentified expenses */ \
    F(CISUC, number, 8)         /* number of last statement saved for this account */ \
    F(ZUSTUC, decimal, 16, 2)   /* current balance in crowns */ \
    F(CIZMUC, logical)          /* account is in a foreign currency */ \
    F(MENAUC, text, 3)          /* its currency (MENY code) */ \
    F(ZUSTMUC, decimal, 16, 2)  /* current balance in that currency */ \
    F(ZAKUC, text, 10)          /* unused */ \
    F(OBDJB, number, 6)         /* current period of this account (when DOD.DOBDJB is set) */ \
    F(OBDJB_POR, number, 6)     /* period in which items of this account are entered */ \
    F(IMP_ANO, logical)         /* items of this account may be imported from another installation */ \
    F(POC_ROK, decimal, 16, 2)  /* balance at beginning of year in crowns */ \
    F(POC_ROKM, decimal, 16, 2) /* balance at beginning of year in currency */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {DRUUC, NAZUC};
inline constexpr TableDeclaration table{"UCTYB", "UCTYB", firm_folder, columns, tags};

}
