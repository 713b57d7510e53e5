#pragma once

#include "dictionary/place.h"

/// Pairings: one row for each settlement of an invoice by a payment, offset or write-off.
namespace vorn::PLAFA {

// clang-format off
#define VORN_LIST(F) \
    F(ZDATUM, date)            /* date of posting of pairing */ \
    F(ZOBD, number, 6)         /* posting period of pairing */ \
    F(ID_OPERACE, text, 11)    /* identity of operation that made the pairing */ \
    F(ZIDPL, text, 11)         /* identity of settling document: a cash document, a bank item or an offset */ \
    F(ZPLATBA, text, 1)        /* kind of settlement: "P" cash, "B" bank, "U" write-off from ledger, "Z" offset */ \
    F(ZCASPL, decimal, 16, 2)  /* amount by which the settling document's remainder was reduced, in crowns */ \
    F(ZCASPLM, decimal, 16, 2) /* the same amount in settling document's currency */ \
    F(ZMENAPL, text, 3)        /* currency of settling document */ \
    F(ZIDFA, text, 11)         /* identity of invoice (FAKTURY.ID) */ \
    F(ZSMEFA, text, 1)         /* side of invoice: "O" issued, "D" received */ \
    F(ZCASFA, decimal, 16, 2)  /* amount by which the invoice's open balance was reduced, in crowns */ \
    F(ZCASFAM, decimal, 16, 2) /* the same amount in invoice's currency */ \
    F(ZMENAFA, text, 3)        /* currency of invoice */ \
    F(ROZPAR, logical)         /* unused */ \
    F(PRENOS, logical)         /* taken over from another installation (as in HLAKNIF) */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID_OPERACE, ZIDPL, ZIDFA};
inline constexpr TableDeclaration table{"PLAFA", "PLAFA", firm_folder, columns, tags};

}
