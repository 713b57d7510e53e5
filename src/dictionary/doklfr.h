#pragma once

#include "dictionary/place.h"

/// Pre-posting lines of FAKTURYR.
namespace vorn::DOKLFR {

// clang-format off
#define VORN_LIST(F) \
    F(ZUST, logical)         /* unused */ \
    F(STARY, logical)        /* unused */ \
    F(DOKLAD, number, 5)     /* unused */ \
    F(DAT, date)             /* unused */ \
    F(OBDOBI, number, 6)     /* unused */ \
    F(UCET, number, 8)       /* account number */ \
    F(STR, number, 3)        /* cost centre */ \
    F(ZAK, text, 10)         /* job code */ \
    F(MD, decimal, 16, 2)    /* debit amount in crowns */ \
    F(DAL, decimal, 16, 2)   /* credit amount in crowns */ \
    F(POZN, text, 30)        /* text of line */ \
    F(DRUH, number, 3)       /* unused */ \
    F(VARS, long_number, 10) /* variable symbol (filled by import of invoices) */ \
    F(KODDO, text, 10)       /* link code of staged invoice (FAKTURYR.KODFA) */ \
    F(SPARZN, text, 10)      /* pairing mark */ \
    F(SPARID, logical)       /* unused */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {KODDO};
inline constexpr TableDeclaration table{"DOKLFR", "DOKLFR", firm_folder, columns, tags};

}

/// Pre-posting lines of FAKTURYD.
namespace vorn::DOKLFD {
using namespace DOKLFR;
inline constexpr TableDeclaration table{"DOKLFD", "DOKLFD", firm_folder, columns, tags};
}

/// Pre-posting lines of FAKTURYN.
namespace vorn::DOKLFN {
using namespace DOKLFR;
inline constexpr TableDeclaration table{"DOKLFN", "DOKLFN", firm_folder, columns, tags};
}
