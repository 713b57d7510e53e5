#pragma once

#include "dictionary/place.h"

/// Folders of previous years.
namespace vorn::MRCESTY {

// clang-format off
#define VORN_LIST(F) \
    F(MROK, number, 4)   /* accounting year */ \
    F(MCESTA, text, 80)  /* data folder of that year's installation */ \
    F(DOBDU1, number, 6) /* first month of that accounting year */ \
    F(DOBDU2, number, 6) /* last month of that accounting year */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {MROK};
inline constexpr TableDeclaration table{"MRCESTY", "MRCESTY", firm_folder, columns, tags};

}
