#pragma once

#include "dictionary/place.h"

/// Other tax documents.
namespace vorn::DANEJ {

// clang-format off
#define VORN_LIST(F) \
    F(OBDOBI1, number, 6)     /* first period in which the document counts */ \
    F(OBDOBI2, number, 6)     /* last period in which the document counts */ \
    F(DUZP, date)             /* date of taxable supply */ \
    F(DRUDD, text, 2)         /* tax-document kind (DANDOK code) */ \
    F(NAZDD, text, 20)        /* name of that kind */ \
    F(SMEDD, text, 1)         /* direction: "N" purchase, "P" sale */ \
    F(CISDD, long_number, 10) /* document number */ \
    F(POPISDD, text, 30)      /* description */ \
    F(CASDD0, decimal, 14, 2) /* amount without VAT */ \
    F(CASDD1, decimal, 14, 2) /* base at reduced rate */ \
    F(CASDD2, decimal, 14, 2) /* base at basic rate */ \
    F(DANDD1, decimal, 14, 2) /* VAT at reduced rate */ \
    F(DANDD2, decimal, 14, 2) /* VAT at basic rate */ \
    F(ZALDD, decimal, 14, 2)  /* unused */ \
    F(DDPRIZ, number, 1)      /* VAT return: 0 of each period in the range, 1 regular, 2 supplementary of DDOBD */ \
    F(DDOBD, number, 6)       /* period of return for DDPRIZ 1 and 2 */ \
    F(DIC, text, 14)          /* VAT identification number of supplier */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"DANEJ", "DANEJ", firm_folder, columns};

}
