#pragma once

#include "dictionary/place.h"

/// Settings of issued-invoice series.
namespace vorn::NAST_VF {

// clang-format off
#define VORN_LIST(F) \
    F(CIS, number, 5)          /* number of user-defined document type */ \
    F(NAZEV, text, 20)         /* name of type, offered after the three base types */ \
    F(TYPD, number, 1)         /* base type: 1 invoice, 2 debit note, 3 credit note */ \
    F(DRUFA, text, 2)          /* kind of invoice under which documents of this type enter the invoice book */ \
    F(DDDFA, text, 2)          /* kind of tax document */ \
    F(BANK_UCET, number, 1)    /* bank account printed (0 the firm's main account, 1 to 4 the further ones) */ \
    F(STR, number, 3)          /* cost centre */ \
    F(VL_RADA, logical)        /* type has its own number series */ \
    F(NCISLO, long_number, 10) /* next number of that series */ \
    F(PATA, memo)              /* footer text */ \
    F(PATA_AJ, memo)           /* footer text in English */ \
    F(PATA_NJ, memo)           /* footer text in German */ \
    F(JAZYK_FA, number, 5)     /* language of documents (as OPISY.ONAPJAZYK; 0 no preset) */ \
    F(REZIM_PDP, logical)      /* documents of type fall under the reverse charge */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {CIS, NAZEV};
inline constexpr TableDeclaration table{"NAST_VF", "NAST_VF", firm_folder, columns, tags};

}
