#pragma once

#include "posting/revaluation.h"

/// One row for each foreign-currency bank account that may be revalued: the fields of PKURSY under the names of UCTYB.
namespace vorn::PKURSYB {
// clang-format off
#define VORN_LIST(F) \
    F(DRUUC, text, 2) \
    F(NAZUC, text, 20) \
    F(OBDOBI, number, 6)       /* the account's current period */ \
    F(UCTUC, number, 8) \
    F(PREPOC, logical)         /* ticked for revaluation */ \
    F(MENAUC, text, 3) \
    F(ZUSTMUC, decimal, 14, 2) /* balance in the currency */ \
    F(ZUSTUC, decimal, 14, 2)  /* balance in crowns as booked */ \
    F(NKURS, decimal, 10, 3)   /* new rate */ \
    F(NZUSTUC, decimal, 14, 2) /* the currency balance in crowns at the new rate */ \
    F(ZISK, decimal, 14, 2)    /* gain when positive, loss when negative */ \
    F(PUCET, number, 8)        /* counter-account of the posting, its centre and job */ \
    F(PSTR, number, 3) \
    F(PZAK, text, 10)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

/// A difference becomes an item of the statement 900, in crowns only.
extern const RevaluationBook bank_revaluation;

/// The statement on which the revaluations of a bank year are numbered.
inline constexpr int revaluation_statement = 900;

}
