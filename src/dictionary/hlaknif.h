#pragma once

#include "dictionary/place.h"

/// The journal: one row for each posting line of a cash, bank, invoice or offset document.
namespace vorn::HLAKNIF {

// clang-format off
#define VORN_LIST(F) \
    F(STARY, logical)       /* closed into the following year; only older data carry it */ \
    F(DAT, date)            /* date of posting (the working date chosen at login by user who wrote the line) */ \
    F(OBDOBI, number, 6)    /* posting period */ \
    F(UCET, number, 8)      /* account number */ \
    F(STR, number, 3)       /* cost centre (0 when cost centres are off) */ \
    F(ZAK, text, 10)        /* job code */ \
    F(MD, decimal, 16, 2)   /* debit amount in crowns */ \
    F(DAL, decimal, 16, 2)  /* credit amount in crowns */ \
    F(POZN, text, 30)       /* text of line (taken from document, or typed by user) */ \
    F(IPOZN, logical)       /* text was typed for this line instead of being taken from document */ \
    F(ID_OPERACE, text, 11) /* identity of operation that wrote the line (OPERACE.ID) */ \
    F(DTYP, text, 2)        /* "PO" cash, "BA" bank, "FD" received, "FO" issued, "UC" write-off, "ZA" offset */ \
    F(DID, text, 11)        /* identity of source document; empty for a ledger write-off */ \
    F(STYP, text, 2)        /* "FD" or "FO" when the line settles an invoice, else empty */ \
    F(SID, text, 11)        /* identity of counter document (the invoice's FAKTURY.ID) */ \
    F(KODDO, text, 10)      /* link code of staged posting lines; journal lines carry it empty */ \
    F(SPARZN, text, 10)     /* pairing mark typed by user (only when the firm allows pairing marks) */ \
    F(SPARID, logical)      /* paired: the line's pairing mark has been matched, by hand or automatically */ \
    F(ZAMK, logical)        /* locked: the line lies in a closed period and may not be changed */ \
    F(EXPORT, logical)      /* exported, and so never unlocked again; only older data carry it */ \
    F(PRENOS, logical)      /* taken over from another installation */ \
    F(PAP_ID, text, 11)     /* identity of special operation of a state-funded organisation given to line */ \
    F(UZIVATEL, number, 5)  /* number of user who wrote the line */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID_OPERACE, DID, SID, OBDOBI, UCET};
inline constexpr TableDeclaration table{"HLAKNIF", "HLAKNIF", firm_folder, columns, tags};

}
