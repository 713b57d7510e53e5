#pragma once

#include "dictionary/place.h"

/// The invoice book: received and issued invoices with their open balances.
namespace vorn::FAKTURY {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)             /* identity: "D" first for a received invoice, "O" for an issued one */ \
    F(OBDFA, number, 6)         /* period in which the invoice was stored */ \
    F(SBOFA, number, 6)         /* book number of invoice within its kind */ \
    F(DRUFA, text, 2)           /* kind of invoice (DRUFAKT.DRUFA) */ \
    F(SMEFA, text, 1)           /* side: "O" issued (customer), "D" received (supplier) */ \
    F(CISFA, long_number, 10)   /* variable symbol (the invoice's number) */ \
    F(CASFA, decimal, 16, 2)    /* invoice amount in crowns */ \
    F(STAVFA, number, 1)        /* posting state: 0 entered only, 1 partly posted, 2 posted */ \
    F(STAVFAS, number, 1)       /* ledger state: 0 entered only, 1 partly settled, 2 paid */ \
    F(ZBYFA, decimal, 16, 2)    /* open balance in ledger, in crowns */ \
    F(ZRUFA, logical)           /* paid: no longer open in ledger */ \
    F(ZALFA, decimal, 16, 2)    /* advance paid, in crowns */ \
    F(ZALOHOVA, logical)        /* advance invoice */ \
    F(CPLFA, decimal, 16, 2)    /* amount to be paid by payment order */ \
    F(PRIFA, date)              /* date received (received invoice) or sent (issued invoice) */ \
    F(SPLFA, date)              /* date on which the payment order was printed */ \
    F(DATFA, date)              /* due date */ \
    F(DUZPFA, date)             /* date of taxable supply */ \
    F(AD1FA, text, 30)          /* first description line: the partner's name */ \
    F(AD2FA, text, 30)          /* second description line: the purpose */ \
    F(UCTFA, text, 23)          /* partner's bank account */ \
    F(SPEFA, long_number, 10)   /* specific symbol */ \
    F(PLCFA, logical)           /* a payment order for invoice has been printed */ \
    F(ZUCFA, logical)           /* posted */ \
    F(ANUFA, number, 8)         /* account of invoice in ledger */ \
    F(STRFA, number, 3)         /* cost centre of invoice in ledger */ \
    F(ZAKFA, text, 10)          /* job code of invoice in ledger */ \
    F(CFMFA, long_number, 10)   /* partner number (AFM.FCIS) */ \
    F(ICOFA, long_number, 10)   /* partner's company identification number */ \
    F(DDDFA, text, 2)           /* kind of tax document (DANDOK.DRUDD) */ \
    F(CASFA0, decimal, 16, 2)   /* untaxed amount */ \
    F(CASFA1, decimal, 16, 2)   /* tax base at reduced rate */ \
    F(CASFA2, decimal, 16, 2)   /* tax base at standard rate */ \
    F(DANFA1, decimal, 16, 2)   /* VAT at reduced rate */ \
    F(DANFA2, decimal, 16, 2)   /* VAT at standard rate */ \
    F(DDPRIZ, number, 1)        /* VAT return: 0 of its own period, 1 regular, 2 supplementary */ \
    F(DDOBDFA, number, 6)       /* VAT period */ \
    F(PDP_ANO, logical)         /* reverse charge applies */ \
    F(DIC, text, 14)            /* partner's VAT number */ \
    F(UPOFA, date)              /* date of last reminder */ \
    F(PUPFA, logical)           /* a reminder has been printed */ \
    F(CUPFA, number, 1)         /* order of last reminder (first, second, ...) */ \
    F(ZPUFA, text, 1)           /* how the invoice was last settled: "P" cash, "B" bank, "Z" offset, "U" write-off */ \
    F(OZBFA, text, 2)           /* code of bank account or cash desk of last payment */ \
    F(POBDFA, number, 6)        /* period of last payment */ \
    F(ZPLFA, date)              /* date of last payment */ \
    F(CVUFA, number, 6)         /* number of statement or cash document of last payment */ \
    F(PCAFA, decimal, 16, 2)    /* last amount paid, in crowns */ \
    F(PENFA, logical)           /* a penalty invoice has been printed */ \
    F(U_SOUDU, logical)         /* invoice is at court */ \
    F(BLOK, text, 2)            /* receivable block (BLOKYPOH.DRUBL) */ \
    F(POZN, text, 30)           /* note */ \
    F(CIZMFA, logical)          /* invoice in a foreign currency */ \
    F(MENAFA, text, 3)          /* currency code */ \
    F(CASMFA, decimal, 16, 2)   /* invoice amount in currency */ \
    F(ZALMFA, decimal, 16, 2)   /* advance paid, in currency */ \
    F(KURSFA, decimal, 8, 3)    /* exchange rate at entry */ \
    F(ZBYKFA, decimal, 8, 3)    /* exchange rate of open balance */ \
    F(ZBYFAM, decimal, 16, 2)   /* open balance in currency */ \
    F(ZBYFAR, decimal, 16, 2)   /* open balance at start of year */ \
    F(ZBYFARM, decimal, 16, 2)  /* the same in currency */ \
    F(TIP, text, 40)            /* note to document */ \
    F(DOBROPIS, number, 1)      /* credit note: 0 no, 1 not yet verified, 2 verified */ \
    F(DOBROP_D, date)           /* date on which the credit note was verified */ \
    F(ID_ZAPOC, text, 11)       /* identity of offset that includes the invoice (ZAPOCTY.ID) */ \
    F(ZAPOCET, long_number, 10) /* number of offset that includes the invoice (older form of same link) */ \
    F(Z_CASTKA, decimal, 16, 2) /* amount of invoice included in offset */ \
    F(VARS2, text, 10)          /* second variable symbol */ \
    F(ID_ODBFM, integer)        /* customer's number in an outside sales program */ \
    F(FAKTORING, logical)       /* receivable is assigned (factoring) */ \
    F(UZIVATEL, number, 5)      /* number of user who stored the record */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, SMEFA, DRUFA, CISFA, SBOFA, ID_ODBFM};
inline constexpr TableDeclaration table{"FAKTURY", "FAKTURY", firm_folder, columns, tags};

}
