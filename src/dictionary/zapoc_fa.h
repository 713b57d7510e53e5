#pragma once

#include "dictionary/place.h"

/// Invoices in offsets.
namespace vorn::ZAPOC_FA {

// clang-format off
#define VORN_LIST(F) \
    F(ID_ZAPOC, text, 11)      /* offset (ZAPOCTY.ID) */ \
    F(ID_FAKT, text, 11)       /* invoice (FAKTURY.ID) */ \
    F(SMEFA, text, 1)          /* side of invoice: "O" issued, "D" received */ \
    F(ZBYFA, decimal, 14, 2)   /* invoice's open balance when it was taken into offset */ \
    F(ZBYFAM, decimal, 14, 2)  /* the same in invoice's currency */ \
    F(ZAPOCFA, decimal, 14, 2) /* amount of invoice offset */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID_ZAPOC, ID_FAKT};
inline constexpr TableDeclaration table{"ZAPOC_FA", "ZAPOC_FA", firm_folder, columns, tags};

}
