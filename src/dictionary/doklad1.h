#pragma once

#include "dictionary/place.h"

/// Lines of the other accounting document being typed in.
namespace vorn::DOKLAD1 {

// clang-format off
#define VORN_LIST(F) \
    F(ZUST, logical)       /* unused */ \
    F(STARY, logical)      /* unused */ \
    F(DDRUH, text, 2)      /* kind of document (DRUDOKL.DRUH), filled in when the document is stored */ \
    F(DID, text, 11)       /* identity of document, filled in when it is stored */ \
    F(DOKLAD, number, 5)   /* document number, filled in when it is stored */ \
    F(DAT, date)           /* date of line (optional) */ \
    F(OBDOBI, number, 6)   /* posting period, filled in when the document is stored */ \
    F(UCET, number, 8)     /* account number */ \
    F(STR, number, 3)      /* cost centre */ \
    F(ZAK, text, 10)       /* job code */ \
    F(MD, decimal, 16, 2)  /* debit amount in crowns */ \
    F(DAL, decimal, 16, 2) /* credit amount in crowns */ \
    F(POZN, text, 30)      /* text of line */ \
    F(CHYBA, logical)      /* line failed the posting check */ \
    F(SPARZN, text, 10)    /* pairing mark */ \
    F(SPARID, logical)     /* paired */ \
    F(EXPORT, logical)     /* export mark carried over from an imported source file; the entry form does not use it */ \
    F(ANO_D, logical)      /* line carries a VAT record */ \
    F(ID_D, text, 11)      /* identity of line's VAT record (DOKLAD1_D.ID) */ \
    F(NAZ_UCT, text, 30)   /* name of account, for display */ \
    F(NAZ_STR, text, 20)   /* name of cost centre, for display */ \
    F(PAP_ID, text, 11)    /* identity of special operation of a state-funded organisation */ \
    F(PAP_ZKR, text, 10)   /* short name of that operation, for display */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"DOKLAD1", "DOKLAD1", firm_folder, columns};

}

/// Import of other accounting documents.
namespace vorn::DOKLAD2 {
using namespace DOKLAD1;
inline constexpr TableDeclaration table{"DOKLAD2", "DOKLAD2", firm_folder, columns};
}

/// Entry of the opening balance.
namespace vorn::DOKLADZ {
using namespace DOKLAD1;
inline constexpr TableDeclaration table{"DOKLADZ", "DOKLADZ", firm_folder, columns};
}
