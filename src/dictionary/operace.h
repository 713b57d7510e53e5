#pragma once

#include "dictionary/place.h"

/// Acts of posting; the journal lines and pairings of one act share its identity.
namespace vorn::OPERACE {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)        /* identity of operation */ \
    F(UZIVATEL, number, 5) /* number of user who made the operation */ \
    F(CAS, date_time)      /* date and time of operation */ \
    F(POPIS, text, 30)     /* text naming the kind of operation, for example "Zaúčtování pokladny" */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, CAS};
inline constexpr TableDeclaration table{"OPERACE", "OPERACE", firm_folder, columns, tags};

}
