#pragma once

#include "dictionary/place.h"

/// General-ledger lines of other documents and the opening balance.
namespace vorn::KNIHA {

// clang-format off
#define VORN_LIST(F) \
    F(ZUST, logical)           /* line of opening balance */ \
    F(STARY, logical)          /* line of year-closing document */ \
    F(DTYP, text, 2)           /* document type; the system writes it empty */ \
    F(DDRUH, text, 2)          /* kind of document; "XX" for opening balance and the year-closing document */ \
    F(DID, text, 11)           /* identity of document (IDOKLADY.ID) */ \
    F(DOKLAD, long_number, 10) /* document number; 0 for opening balance, 99999 for year-closing document */ \
    F(DAT, date)               /* date */ \
    F(OBDOBI, number, 6)       /* posting period (the opening period YYYY00 for opening balance) */ \
    F(ZAVERKA, number, 1)      /* unused */ \
    F(UCET, number, 8)         /* account number */ \
    F(STR, number, 3)          /* cost centre */ \
    F(ZAK, text, 10)           /* job code */ \
    F(MD, decimal, 16, 2)      /* debit amount in crowns */ \
    F(DAL, decimal, 16, 2)     /* credit amount in crowns */ \
    F(POZN, text, 30)          /* text of line */ \
    F(SPARZN, text, 10)        /* pairing mark */ \
    F(SPARID, logical)         /* paired */ \
    F(ID_D, text, 11)          /* identity of line's VAT record (DANE_ID.ID) */ \
    F(PAP_ID, text, 11)        /* identity of special operation of a state-funded organisation */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {OBDOBI, UCET, DOKLAD, DID, DDRUH};
inline constexpr TableDeclaration table{"KNIHA", "KNIHA", firm_folder, columns, tags};

}
