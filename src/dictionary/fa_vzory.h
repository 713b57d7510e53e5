#pragma once

#include "dictionary/place.h"

/// Invoice templates.
namespace vorn::FA_VZORY {

// clang-format off
#define VORN_LIST(F) \
    F(NAZEV, text, 30)        /* name of template */ \
    F(DRUFA, text, 2)         /* kind of invoice */ \
    F(SMEFA, text, 1)         /* side: "O" issued, "D" received */ \
    F(CISFA, long_number, 10) /* variable symbol */ \
    F(CASFA, decimal, 16, 2)  /* invoice amount in crowns */ \
    F(ZALFA, decimal, 16, 2)  /* advance paid, in crowns */ \
    F(ZALOHOVA, logical)      /* advance invoice */ \
    F(CPLFA, decimal, 16, 2)  /* amount to be paid by payment order */ \
    F(PRIFA, date)            /* date received or sent */ \
    F(DATFA, date)            /* due date */ \
    F(DUZPFA, date)           /* date of taxable supply */ \
    F(AD1FA, text, 30)        /* first description line: the partner's name */ \
    F(AD2FA, text, 30)        /* second description line: the purpose */ \
    F(UCTFA, text, 23)        /* partner's bank account */ \
    F(SPEFA, long_number, 10) /* partner's specific symbol */ \
    F(PLCFA, logical)         /* a payment order has been printed */ \
    F(ZUCFA, logical)         /* posted */ \
    F(ANUFA, number, 8)       /* account of invoice in ledger */ \
    F(STRFA, number, 3)       /* cost centre */ \
    F(ZAKFA, text, 10)        /* job code */ \
    F(CFMFA, long_number, 10) /* partner number */ \
    F(ICOFA, long_number, 10) /* partner's company identification number */ \
    F(DDDFA, text, 2)         /* kind of tax document */ \
    F(CASFA0, decimal, 16, 2) /* untaxed amount */ \
    F(CASFA1, decimal, 16, 2) /* tax base at reduced rate */ \
    F(CASFA2, decimal, 16, 2) /* tax base at standard rate */ \
    F(DANFA1, decimal, 16, 2) /* VAT at reduced rate */ \
    F(DANFA2, decimal, 16, 2) /* VAT at standard rate */ \
    F(DIC, text, 14)          /* partner's VAT number */ \
    F(KODFA, text, 10)        /* link code to template's posting lines (DO_VZORY.KODDO) */ \
    F(CIZMFA, logical)        /* invoice in a foreign currency */ \
    F(MENAFA, text, 3)        /* currency code */ \
    F(CASMFA, decimal, 16, 2) /* invoice amount in currency */ \
    F(KURSFA, decimal, 8, 3)  /* exchange rate */ \
    F(ZBYKFA, decimal, 8, 3)  /* exchange rate of open balance */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {KODFA};
inline constexpr TableDeclaration table{"FA_VZORY", "FA_VZORY", firm_folder, columns, tags};

}
