#pragma once

#include "dictionary/place.h"

/// Rows of a financial statement; each adds to or subtracts from its sum rows.
namespace vorn::VYKAZY {

// clang-format off
#define VORN_LIST(F) \
    F(RADEK, number, 4) /* row number */ \
    F(OZN, text, 6)     /* row label as printed */ \
    F(NAZEV, text, 80)  /* text of row in Czech */ \
    F(NAZEVN, text, 80) /* text of row in German */ \
    F(NAZEVA, text, 80) /* text of row in English */ \
    F(R0, number, 4)    /* alternative row */ \
    F(S1, number, 4)    /* row into which this row's value is summed at level 1 (0 none) */ \
    F(Z1, text, 1)      /* sign of that summing: "-" subtracts, any other value adds */ \
    F(S2, number, 4)    /* sum row at level 2 */ \
    F(Z2, text, 1)      /* its sign */ \
    F(S3, number, 4)    /* sum row at level 3 */ \
    F(Z3, text, 1)      /* its sign */ \
    F(S4, number, 4)    /* sum row at level 4 */ \
    F(Z4, text, 1)      /* its sign */ \
    F(S5, number, 4)    /* sum row at level 5 */ \
    F(Z5, text, 1)      /* its sign */ \
    F(S6, number, 4)    /* sum row at level 6 */ \
    F(Z6, text, 1)      /* its sign */ \
    F(S7, number, 4)    /* sum row at level 7 */ \
    F(Z7, text, 1)      /* its sign */ \
    F(TZ, logical)      /* underline the row in print */ \
    F(TS, logical)      /* start a new page after the row */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {RADEK};

}

/// Profit and loss, form A.
namespace vorn::VYSL1 {
using namespace VYKAZY;
inline constexpr TableDeclaration table{"VYSL1", "VYSL1", firm_folder, columns, tags};
}

/// Profit and loss, form B.
namespace vorn::VYSL2 {
using namespace VYKAZY;
inline constexpr TableDeclaration table{"VYSL2", "VYSL2", firm_folder, columns, tags};
}

/// Balance sheet, form A.
namespace vorn::ROZV1 {
using namespace VYKAZY;
inline constexpr TableDeclaration table{"ROZV1", "ROZV1", firm_folder, columns, tags};
}

/// Balance sheet, form B.
namespace vorn::ROZV2 {
using namespace VYKAZY;
inline constexpr TableDeclaration table{"ROZV2", "ROZV2", firm_folder, columns, tags};
}

/// Cash flow, form A.
namespace vorn::CFLOW1 {
using namespace VYKAZY;
inline constexpr TableDeclaration table{"CFLOW1", "CFLOW1", firm_folder, columns, tags};
}

/// Cash flow, form B.
namespace vorn::CFLOW2 {
using namespace VYKAZY;
inline constexpr TableDeclaration table{"CFLOW2", "CFLOW2", firm_folder, columns, tags};
}
