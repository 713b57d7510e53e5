#pragma once

#include "dictionary/place.h"

/// Saved filer values per tax form.
namespace vorn::DOD_XML {

// clang-format off
#define VORN_LIST(F) \
    F(TISKOPIS, text, 20) /* code of tax form the row belongs to ("SHV" for EC sales list) */ \
    F(HODNOTY, memo)      /* saved filer values of that form, one line per value */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"DOD_XML", "DOD_XML", firm_folder, columns};

}
