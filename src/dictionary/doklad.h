#pragma once

#include "dictionary/place.h"

/// The stored form of one document's posting lines.
namespace vorn::DOKLAD {

// clang-format off
#define VORN_LIST(F) \
    F(DAT, date)           /* date of posting */ \
    F(OBDOBI, number, 6)   /* posting period */ \
    F(UCET, number, 8)     /* account number */ \
    F(STR, number, 3)      /* cost centre */ \
    F(ZAK, text, 10)       /* job code */ \
    F(MD, decimal, 16, 2)  /* debit amount in crowns */ \
    F(DAL, decimal, 16, 2) /* credit amount in crowns */ \
    F(POZN, text, 30)      /* text of line */ \
    F(DTYP, text, 2)       /* type of source document (as HLAKNIF.DTYP) */ \
    F(DID, text, 11)       /* identity of source document */ \
    F(STYP, text, 2)       /* type of counter document (as HLAKNIF.STYP) */ \
    F(SID, text, 11)       /* identity of counter document */ \
    F(KODDO, text, 10)     /* link code of staged posting lines */ \
    F(SPARZN, text, 10)    /* pairing mark */ \
    F(SPARID, logical)     /* paired */ \
    F(PAP_ID, text, 11)    /* identity of special operation of a state-funded organisation */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"DOKLAD", "DOKLAD", firm_folder, columns};

}

/// Auxiliary posting lines of a cash document.
namespace vorn::DOKLP {
using namespace DOKLAD;
inline constexpr TableDeclaration table{"DOKLP", "DOKLP", scratch_folder, columns};
}

/// Auxiliary posting lines of a bank item.
namespace vorn::DOKLB {
using namespace DOKLAD;
inline constexpr TableDeclaration table{"DOKLB", "DOKLB", scratch_folder, columns};
}

/// Auxiliary posting lines of an invoice.
namespace vorn::DOKLF {
using namespace DOKLAD;
inline constexpr TableDeclaration table{"DOKLF", "DOKLF", scratch_folder, columns};
}
