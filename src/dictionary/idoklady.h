#pragma once

#include "dictionary/place.h"

/// Other accounting documents.
namespace vorn::IDOKLADY {

// clang-format off
#define VORN_LIST(F) \
    F(ZUST, logical)           /* header of opening balance */ \
    F(ID, text, 11)            /* identity, "K" first */ \
    F(DRUH, text, 2)           /* kind of document; "XX" for opening balance and the year-closing document */ \
    F(DOKLAD, long_number, 10) /* document number within the kind */ \
    F(DAT, date)               /* date of issue */ \
    F(DATUSKUT, date)          /* date of accounting event */ \
    F(OBDOBI, number, 6)       /* posting period */ \
    F(ZAVERKA, number, 1)      /* unused */ \
    F(OBRAT, decimal, 14, 2)   /* total turnover (sum of debit side) */ \
    F(POC, number, 6)          /* number of lines */ \
    F(POZN, text, 60)          /* designation of document */ \
    F(ZAUCT, number, 3)        /* person responsible for posting (user number) */ \
    F(ODPOVED, number, 3)      /* person responsible for accounting event (user number) */ \
    F(UCTOVAL, text, 20)       /* name of person who posted it */ \
    F(OPRAVY, memo)            /* notes on corrections made to document */ \
    F(POC_DPH, number, 3)      /* number of VAT records of document */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, DRUH, DOKLAD, OBDOBI, POZN};
inline constexpr TableDeclaration table{"IDOKLADY", "IDOKLADY", firm_folder, columns, tags};

}
