#pragma once

#include "dictionary/place.h"

// The tables that lay out the statements of a business. They are shipped with the program and only read.

/// A statement template: one record for each row of the statement.
namespace vorn::VR {

// clang-format off
#define VORN_LIST(F) \
    F(RADEK, number, 4) /* row number */ \
    F(OZN, text, 6)     /* mark printed beside the row */ \
    F(NAZEV, text, 80) F(NAZEVN, text, 80) F(NAZEVA, text, 80) /* Czech, German and English text */ \
    F(R_SUM, logical)   /* a sum row, always computed from other rows */ \
    F(TZ, logical)      /* underlined in print */ \
    /* the row into which this one is added at each level, and "-" where it is subtracted */ \
    F(S1, number, 4) F(Z1, text, 1) F(S2, number, 4) F(Z2, text, 1) F(S3, number, 4) F(Z3, text, 1) \
    F(S4, number, 4) F(Z4, text, 1) F(S5, number, 4) F(Z5, text, 1) F(S6, number, 4) F(Z6, text, 1) \
    F(S7, number, 4) F(Z7, text, 1)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

}

/// Ranges of synthetic accounts and their rows in the full (1) and the short (2) profit and loss statement.
namespace vorn::VR_VYSLU {

#define VORN_LIST(F) F(SU_OD, number, 3) F(SU_DO, number, 3) F(RAD1, number, 4) F(RAD2, number, 4)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"VR_VYSLU", "VR_VYSLU", search_path, columns};

}

/// The same for the balance sheet, each with its correction row (K) and its row for a balance on the other side (A).
namespace vorn::VR_ROZVU {

// clang-format off
#define VORN_LIST(F) \
    F(SU_OD, number, 3) F(SU_DO, number, 3) \
    F(RAD1, number, 4) F(RAD1K, number, 4) F(RAD1A, number, 4) \
    F(RAD2, number, 4) F(RAD2K, number, 4) F(RAD2A, number, 4)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"VR_ROZVU", "VR_ROZVU", search_path, columns};

}

/// Ranges of synthetic accounts with up to two rows of the cash flow, each with its side, balance kind and minus flag.
namespace vorn::VR_CFLOWU {

// clang-format off
#define VORN_LIST(F) \
    F(SU_OD, number, 3) F(SU_DO, number, 3) \
    F(RAD1, number, 4) F(ZNAM1, text, 1) F(ZUST1, text, 1) F(MIN1, logical) \
    F(RAD2, number, 4) F(ZNAM2, text, 1) F(ZUST2, text, 1) F(MIN2, logical)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"VR_CFLOWU", "VR_CFLOWU", search_path, columns};

}

namespace vorn {

/// A statement's template with the rows that serve as its totals; 0 where it has none.
struct StatementTemplate {
    TableDeclaration table;
    int rad_zisk;
    int rad_aktiva = 0;
    int rad_pasiva = 0; ///< Also the first row of the liabilities.
};

inline constexpr StatementTemplate VR_V1{{"VR_V1", "VR_V1", search_path, VR::columns}, 2510};
inline constexpr StatementTemplate VR_V2{{"VR_V2", "VR_V2", search_path, VR::columns}, 2510};
inline constexpr StatementTemplate VR_R1{{"VR_R1", "VR_R1", search_path, VR::columns}, 3150, 1000, 3000};
inline constexpr StatementTemplate VR_R2{{"VR_R2", "VR_R2", search_path, VR::columns}, 315, 100, 300};
inline constexpr StatementTemplate VR_CF{{"VR_CF", "VR_CF", search_path, VR::columns}, 2};

}
