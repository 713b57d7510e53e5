#pragma once

#include "dictionary/place.h"

/// Tax documents of other accounting documents.
namespace vorn::DANE_ID {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)           /* identity of VAT record ("X" first); empty for document's own record */ \
    F(ID_IDOKL, text, 11)     /* document (IDOKLADY.ID) */ \
    F(HLAVICKA, logical)      /* record of document as a whole (not of one line) */ \
    F(OBDOBI, number, 6)      /* VAT period */ \
    F(DUZP, date)             /* date of taxable supply */ \
    F(DRUDD, text, 2)         /* kind of tax document */ \
    F(SMEDD, text, 1)         /* side: "N" purchase, "P" sale */ \
    F(CISDD, long_number, 10) /* number of tax document */ \
    F(POPISDD, text, 30)      /* description of tax document */ \
    F(CASDD0, decimal, 14, 2) /* amount without VAT */ \
    F(CASDD1, decimal, 14, 2) /* tax base at reduced rate */ \
    F(CASDD2, decimal, 14, 2) /* tax base at standard rate */ \
    F(DANDD1, decimal, 14, 2) /* VAT at reduced rate */ \
    F(DANDD2, decimal, 14, 2) /* VAT at standard rate */ \
    F(ZALDD, decimal, 14, 2)  /* advance or settlement amount outside VAT */ \
    F(DDPRIZ, number, 1)      /* VAT return: 1 regular, 2 supplementary */ \
    F(DDOBD, number, 6)       /* period of that return */ \
    F(DIC, text, 14)          /* supplier's VAT number */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, ID_IDOKL, OBDOBI};
inline constexpr TableDeclaration table{"DANE_ID", "DANE_ID", firm_folder, columns, tags};

}
