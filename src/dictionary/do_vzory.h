#pragma once

#include "dictionary/place.h"

/// Pre-posting lines of invoice templates.
namespace vorn::DO_VZORY {

// clang-format off
#define VORN_LIST(F) \
    F(UCET, number, 8)     /* account number */ \
    F(STR, number, 3)      /* cost centre */ \
    F(ZAK, text, 10)       /* job code */ \
    F(MD, decimal, 16, 2)  /* debit amount in crowns */ \
    F(DAL, decimal, 16, 2) /* credit amount in crowns */ \
    F(POZN, text, 30)      /* text of line */ \
    F(KODDO, text, 10)     /* link code of template (FA_VZORY.KODFA) */ \
    F(SPARZN, text, 10)    /* pairing mark */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {KODDO};
inline constexpr TableDeclaration table{"DO_VZORY", "DO_VZORY", firm_folder, columns, tags};

}
