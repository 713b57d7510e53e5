#pragma once

#include "dictionary/place.h"

/// Tax-document kinds.
namespace vorn::DANDOK {

// clang-format off
#define VORN_LIST(F) \
    F(DRUDD, text, 2)      /* tax-document kind code, two characters */ \
    F(NAZDD, text, 20)     /* name of kind */ \
    F(SMEDD, text, 1)      /* direction: "N" purchase, "P" sale */ \
    F(VYP_DPH, logical)    /* VAT is computed on top of price of supply (the firm declares it itself) */ \
    F(NEPRIZNAT, logical)  /* not stated on VAT return (taxed in another EU state) */ \
    F(R9_PR0, number, 3)   /* row of VAT return for amount without VAT (output part) */ \
    F(R9_PR1, number, 3)   /* row for base at reduced rate (output part) */ \
    F(R9_PR2, number, 3)   /* row for base at basic rate (output part) */ \
    F(R9_PR51NAR, logical) /* row 51 amounts go to column with a right to deduction */ \
    F(R9_OD0, number, 3)   /* row of deduction part for amount without VAT */ \
    F(R9_OD1, number, 3)   /* row of deduction part at reduced rate */ \
    F(R9_OD2, number, 3)   /* row of deduction part at basic rate */ \
    F(R9_OD48, logical)    /* also counted in row for acquired fixed assets */ \
    F(KRATIT, logical)     /* right to deduction is reduced by coefficient */ \
    F(SKOCIT, number, 1)   /* first field to type: 1 amount without VAT, 2 reduced base, 3 basic base */ \
    F(SHLASENI, logical)   /* stated on EC sales list */ \
    F(PDP_ANO, logical)    /* reverse-charge regime with its record lines */ \
    F(SH_KOD, number, 1)   /* EC sales list: 0 goods, 1 transfer of assets, 2 triangular trade, 3 services */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {DRUDD, NAZDD};
inline constexpr TableDeclaration table{"DANDOK", "DANDOK", firm_folder, columns, tags};

}
