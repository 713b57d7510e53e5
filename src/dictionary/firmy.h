#pragma once

#include "dictionary/place.h"

/// Accounting units and their data folders.
namespace vorn::FIRMY {

// clang-format off
#define VORN_LIST(F) \
    F(JEDNOTKA, text, 30)   /* name of accounting unit shown in firm choice */ \
    F(CIS, text, 60)        /* data folder of accounting unit */ \
    F(UZIVATELE, text, 120) /* unused */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"FIRMY", "FIRMY", settings_folder, columns};

}
