#pragma once

#include "dictionary/place.h"

/// Bank pre-posting rules.
namespace vorn::PREDKB {

// clang-format off
#define VORN_LIST(F) \
    F(UCETPK, text, 23)       /* partner's bank account that the rule matches */ \
    F(NAZEVPK, text, 20)      /* name of rule */ \
    F(KSPK, number, 4)        /* constant symbol the item must carry (0: any) */ \
    F(VSPK, long_number, 10)  /* variable symbol the item must carry (0: any) */ \
    F(SPPK, long_number, 10)  /* specific symbol the item must carry (0: any) */ \
    F(AUCETPK, number, 8)     /* account that takes the item's remaining amount */ \
    F(STRPK, number, 3)       /* cost centre of posting */ \
    F(ZAKPK, text, 10)        /* job of posting */ \
    F(CASPL, decimal, 14, 2)  /* amount the item must have (0: any) */ \
    F(CFMPL, long_number, 10) /* partner number given to item */ \
    F(TYPPL, text, 1)         /* "F" invoice payment, "D" tax document, "U" plain posting */ \
    F(DDDPL, text, 2)         /* tax-document kind (DANDOK code) of a tax document */ \
    F(CASPL0, decimal, 16, 2) /* amount without VAT of that tax document */ \
    F(CASPL1, decimal, 16, 2) /* base at reduced rate */ \
    F(CASPL2, decimal, 16, 2) /* base at basic rate */ \
    F(DANPL1, decimal, 16, 2) /* VAT at reduced rate */ \
    F(DANPL2, decimal, 16, 2) /* VAT at basic rate */ \
    F(ZALPL, decimal, 16, 2)  /* advance: part of amount outside VAT */ \
    F(UCT_ZAL, number, 8)     /* account of that advance */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {NAZEVPK, UCETPK};
inline constexpr TableDeclaration table{"PREDKB", "PREDKB", firm_folder, columns, tags};

}
