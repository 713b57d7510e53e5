#pragma once

#include "dictionary/place.h"

/// Analytic accounts (chart of accounts).
namespace vorn::ANUCTY {

// clang-format off
#define VORN_LIST(F) \
    F(AUCET, number, 8)          /* analytic account number: synthetic account and analytic digits */ \
    F(ANAZEV, text, 25)          /* name of account */ \
    F(ANAZEVN, text, 25)         /* name in German */ \
    F(ANAZEVA, text, 25)         /* name in English */ \
    F(AUCETN, number, 8)         /* account number used in turnover export for parent unit (0: the same number) */ \
    F(V1, logical)               /* own row setting for full profit and loss statement is active */ \
    F(V1R, number, 4)            /* its row */ \
    F(V1Z, text, 1)              /* its side: " " by default, "M" debit balance, "D" credit balance */ \
    F(V2, logical)               /* own row setting for shortened profit and loss statement is active */ \
    F(V2R, number, 4)            /* its row */ \
    F(V2Z, text, 1)              /* its side */ \
    F(R1, logical)               /* own row setting for full balance sheet is active */ \
    F(R1R, number, 4)            /* its row (rows below 3000 are assets) */ \
    F(R1Z, text, 1)              /* its side */ \
    F(R1A, number, 4)            /* alternative row for a balance of opposite sign */ \
    F(R1AZ, number, 1)           /* how the alternative row applies: 0 per account, 1 per job, 2 per pairing mark */ \
    F(K1R, number, 4)            /* row of correction (adjustment) column */ \
    F(K1Z, text, 1)              /* side of correction */ \
    F(R2, logical)               /* own row setting for shortened balance sheet is active */ \
    F(R2R, number, 4)            /* its row */ \
    F(R2Z, text, 1)              /* its side */ \
    F(R2A, number, 4)            /* alternative row for a balance of opposite sign */ \
    F(R2AZ, number, 1)           /* the same for shortened balance sheet */ \
    F(K2R, number, 4)            /* row of correction column */ \
    F(K2Z, text, 1)              /* side of correction */ \
    F(CF, logical)               /* own row setting for cash-flow statement is active */ \
    F(CF1R, number, 3)           /* first cash-flow row */ \
    F(CF1Z, text, 1)             /* its side "M" or "D" */ \
    F(CF1S, text, 1)             /* which state it takes: "P" opening, "K" closing, "R" difference */ \
    F(CF1M, logical)             /* taken with a minus sign */ \
    F(CF2R, number, 3)           /* second cash-flow row */ \
    F(CF2Z, text, 1)             /* its side */ \
    F(CF2S, text, 1)             /* its state "P", "K" or "R" */ \
    F(CF2M, logical)             /* taken with a minus sign */ \
    F(DPPO, number, 4)           /* row of income-tax basis the account goes to (0: none) */ \
    F(PMD_UCET, text, 10)        /* PAP overview of state-funded organisations, debit side: account */ \
    F(PMD_POH, long_number, 10)  /* debit side: kind of increase or decrease */ \
    F(PMD_ICO, text, 10)         /* debit side: company number of partner */ \
    F(PMD_IC_TR, text, 10)       /* debit side: company number of transaction partner */ \
    F(PMD_PFA, logical)          /* debit side: the transaction partner is taken from invoice */ \
    F(PDAL_UCET, text, 10)       /* PAP overview, credit side: account */ \
    F(PDAL_POH, long_number, 10) /* credit side: kind of increase or decrease */ \
    F(PDAL_ICO, text, 10)        /* credit side: company number of partner */ \
    F(PDAL_IC_TR, text, 10)      /* credit side: company number of transaction partner */ \
    F(PDAL_PFA, logical)         /* credit side: the transaction partner is taken from invoice */ \
    F(POHYB_ANO, logical)        /* unused */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {AUCET, ANAZEV};
inline constexpr TableDeclaration table{"ANUCTY", "ANUCTY", firm_folder, columns, tags};

}
