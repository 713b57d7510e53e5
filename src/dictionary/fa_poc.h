#pragma once

#include "dictionary/place.h"

/// Opening state of receivables and payables.
namespace vorn::FA_POC {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)           /* identity field */ \
    F(OBDFA, number, 6)       /* period */ \
    F(SBOFA, number, 6)       /* book number within the kind */ \
    F(DRUFA, text, 2)         /* kind of invoice */ \
    F(SMEFA, text, 1)         /* side: "O" issued, "D" received */ \
    F(CISFA, long_number, 10) /* variable symbol */ \
    F(CASFA, decimal, 16, 2)  /* invoice amount in crowns */ \
    F(ZBYFA, decimal, 16, 2)  /* open balance in crowns */ \
    F(ZALFA, decimal, 16, 2)  /* advance paid, in crowns */ \
    F(ZALOHOVA, logical)      /* advance invoice */ \
    F(CPLFA, decimal, 16, 2)  /* amount to be paid by payment order */ \
    F(PRIFA, date)            /* date received or sent */ \
    F(SPLFA, date)            /* date on which the payment order was printed */ \
    F(DATFA, date)            /* due date */ \
    F(DUZPFA, date)           /* date of taxable supply */ \
    F(AD1FA, text, 30)        /* first description line: the partner's name */ \
    F(AD2FA, text, 30)        /* second description line: the purpose */ \
    F(UCTFA, text, 23)        /* partner's bank account */ \
    F(SPEFA, long_number, 10) /* specific symbol */ \
    F(PLCFA, logical)         /* a payment order has been printed */ \
    F(ZUCFA, logical)         /* posted */ \
    F(ANUFA, number, 8)       /* account of invoice in ledger */ \
    F(STRFA, number, 3)       /* cost centre in ledger */ \
    F(ZAKFA, text, 10)        /* job code in ledger */ \
    F(CFMFA, long_number, 10) /* partner number */ \
    F(ICOFA, long_number, 10) /* partner's company identification number */ \
    F(DDDFA, text, 2)         /* kind of tax document */ \
    F(CASFA0, decimal, 16, 2) /* untaxed amount */ \
    F(CASFA1, decimal, 16, 2) /* tax base at reduced rate */ \
    F(CASFA2, decimal, 16, 2) /* tax base at standard rate */ \
    F(DANFA1, decimal, 16, 2) /* VAT at reduced rate */ \
    F(DANFA2, decimal, 16, 2) /* VAT at standard rate */ \
    F(DDPRIZ, number, 1)      /* VAT return that takes the invoice (0, 1, 2 as in FAKTURY) */ \
    F(DDOBDFA, number, 6)     /* VAT period */ \
    F(PDP_ANO, logical)       /* reverse charge applies */ \
    F(DIC, text, 14)          /* partner's VAT number */ \
    F(CIZMFA, logical)        /* invoice in a foreign currency */ \
    F(MENAFA, text, 3)        /* currency code */ \
    F(CASMFA, decimal, 16, 2) /* invoice amount in currency */ \
    F(KURSFA, decimal, 8, 3)  /* exchange rate at entry */ \
    F(ZBYFAM, decimal, 16, 2) /* open balance in currency */ \
    F(UZIVATEL, number, 5)    /* number of user who stored the record */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, SMEFA, DRUFA, CISFA, SBOFA};
inline constexpr TableDeclaration table{"FA_POC", "FA_POC", firm_folder, columns, tags};

}
