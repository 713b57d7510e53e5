#pragma once

#include "dictionary/place.h"

/// Invoice kinds.
namespace vorn::DRUFAKT {

// clang-format off
#define VORN_LIST(F) \
    F(DRUFA, text, 2)         /* invoice kind code, two characters */ \
    F(NAZFA, text, 20)        /* name of kind */ \
    F(UCTFA, number, 8)       /* receivable or payable account of invoices of this kind */ \
    F(STRFA, number, 3)       /* cost centre of kind */ \
    F(UCTFAR, number, 8)      /* unused */ \
    F(SMEFA, text, 1)         /* direction: "D" received (supplier) invoices, "O" issued (customer) invoices */ \
    F(PREFA, number, 8)       /* counter-account that takes the remaining difference of posting */ \
    F(UD1FA, number, 8)       /* VAT account at reduced rate */ \
    F(UD2FA, number, 8)       /* VAT account at basic rate */ \
    F(UD1FAP, number, 8)      /* account of VAT declared by firm itself at reduced rate */ \
    F(UD2FAP, number, 8)      /* the same at basic rate */ \
    F(VL_RADA, logical)       /* kind has its own series of book numbers (an advance kind always has) */ \
    F(CISFA, number, 6)       /* next book number of kind's own series */ \
    F(KONFA, number, 4)       /* constant symbol of payment orders for these invoices */ \
    F(CIZMFA, logical)        /* invoices of this kind are in a foreign currency */ \
    F(MENAFA, text, 3)        /* their currency (MENY code) */ \
    F(ZAKFA, text, 10)        /* job of kind */ \
    F(ZAK1FA, decimal, 10, 2) /* share, two decimals, of reduced-rate base posted to PRE1FA */ \
    F(PRE1FA, number, 8)      /* account of that share */ \
    F(ZBY1FA, number, 8)      /* account of rest */ \
    F(ZAK2FA, decimal, 10, 2) /* the same share for basic-rate base */ \
    F(PRE2FA, number, 8)      /* account of that share */ \
    F(ZBY2FA, number, 8)      /* account of rest */ \
    F(CENDFA, logical)        /* received invoices are split as a sale price derived from purchase price with VAT */ \
    F(ZALOHOVA, logical)      /* kind of advance invoices */ \
    F(ZRUSENA, logical)       /* kind is retired and no longer offered */ \
    F(OBDJF, number, 6)       /* current period of this kind (when DOD.DOBDJD or DOD.DOBDJO is set) */ \
    F(IMP_ANO, logical)       /* invoices of this kind may be imported from another installation */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {DRUFA, NAZFA};
inline constexpr TableDeclaration table{"DRUFAKT", "DRUFAKT", firm_folder, columns, tags};

}
