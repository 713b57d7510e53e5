#pragma once

#include "dictionary/place.h"

/// Synthetic accounts.
namespace vorn::SYUCTY {

// clang-format off
#define VORN_LIST(F) \
    F(SUCET, number, 3)   /* synthetic account number, three digits */ \
    F(SNAZEV, text, 25)   /* name of account */ \
    F(SNAZEVN, text, 25)  /* name in German */ \
    F(SNAZEVA, text, 25)  /* name in English */ \
    F(SSTRED, logical)    /* postings to account carry a cost centre */ \
    F(SZAKAZ, logical)    /* postings to account carry a job */ \
    F(UZ_STR, logical)    /* year-end carry-over of balances by cost centre */ \
    F(UZ_ZAK, logical)    /* year-end carry-over of balances by job */ \
    F(UZ_SPARZN, logical) /* year-end carry-over of balances by pairing mark */ \
    F(UZ_NESPAR, logical) /* carry over only unpaired pairing marks */ \
    F(V1, logical)        /* own row setting for full profit and loss statement is active */ \
    F(V1R, number, 4)     /* its row */ \
    F(V1Z, text, 1)       /* its side: " " by default, "M" debit balance, "D" credit balance */ \
    F(V2, logical)        /* own row setting for shortened profit and loss statement is active */ \
    F(V2R, number, 4)     /* its row */ \
    F(V2Z, text, 1)       /* its side */ \
    F(R1, logical)        /* own row setting for full balance sheet is active */ \
    F(R1R, number, 4)     /* its row (rows below 3000 are assets) */ \
    F(R1Z, text, 1)       /* its side */ \
    F(R1A, number, 4)     /* alternative row for a balance of opposite sign */ \
    F(K1R, number, 4)     /* row of correction (adjustment) column */ \
    F(K1Z, text, 1)       /* side of correction */ \
    F(R2, logical)        /* own row setting for shortened balance sheet is active */ \
    F(R2R, number, 4)     /* its row */ \
    F(R2Z, text, 1)       /* its side */ \
    F(R2A, number, 4)     /* alternative row for a balance of opposite sign */ \
    F(K2R, number, 4)     /* row of correction column */ \
    F(K2Z, text, 1)       /* side of correction */ \
    F(CF, logical)        /* own row setting for cash-flow statement is active */ \
    F(CF1R, number, 3)    /* first cash-flow row */ \
    F(CF1Z, text, 1)      /* its side "M" or "D" */ \
    F(CF1S, text, 1)      /* which state it takes: "P" opening, "K" closing, "R" difference */ \
    F(CF1M, logical)      /* taken with a minus sign */ \
    F(CF2R, number, 3)    /* second cash-flow row */ \
    F(CF2Z, text, 1)      /* its side */ \
    F(CF2S, text, 1)      /* its state "P", "K" or "R" */ \
    F(CF2M, logical)      /* taken with a minus sign */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {SUCET, SNAZEV};
inline constexpr TableDeclaration table{"SYUCTY", "SYUCTY", firm_folder, columns, tags};

}
