#pragma once

#include "dictionary/place.h"

/// Kinds of other accounting documents.
namespace vorn::DRUDOKL {

// clang-format off
#define VORN_LIST(F) \
    F(DRUH, text, 2)          /* kind code of other documents, two characters */ \
    F(NAZEV, text, 20)        /* name of kind */ \
    F(CISLO, long_number, 10) /* next document number of kind (when DOD.DCDOKJ is set) */ \
    F(PODROZV, logical)       /* posts only to off-balance-sheet accounts and need not balance */ \
    F(IMP_ANO, logical)       /* documents of this kind may be imported from another installation */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {DRUH, NAZEV};
inline constexpr TableDeclaration table{"DRUDOKL", "DRUDOKL", firm_folder, columns, tags};

}
