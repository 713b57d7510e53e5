#pragma once

#include "dictionary/place.h"

/// Reverse-charge records of booked documents.
namespace vorn::PDP_ZAZ {

// clang-format off
#define VORN_LIST(F) \
    F(DRUH, text, 1)          /* kind of document: "F" invoice, "P" cash document, "B" bank item */ \
    F(DID, text, 11)          /* document: its ID in FAKTURY, POKLADNA or PLATBY */ \
    F(ID_PLN, number, 3)      /* supply kind (PDP_CIS.ID_PLN) */ \
    F(ZAKLAD, decimal, 10, 0) /* tax base of supply in whole crowns */ \
    F(MNOZST, decimal, 10, 0) /* quantity of supply in whole units of kind */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {DRUH, DID};
inline constexpr TableDeclaration table{"PDP_ZAZ", "PDP_ZAZ", firm_folder, columns, tags};

}

/// Reverse-charge records of FAKTURYR.
namespace vorn::PDP_FR {
using namespace PDP_ZAZ;
inline constexpr TableDeclaration table{"PDP_FR", "PDP_FR", firm_folder, columns, tags};
}

/// Reverse-charge records of FAKTURYN.
namespace vorn::PDP_FN {
using namespace PDP_ZAZ;
inline constexpr TableDeclaration table{"PDP_FN", "PDP_FN", firm_folder, columns, tags};
}

/// Reverse-charge records of FAKTURYD.
namespace vorn::PDP_FD {
using namespace PDP_ZAZ;
inline constexpr TableDeclaration table{"PDP_FD", "PDP_FD", firm_folder, columns, tags};
}
