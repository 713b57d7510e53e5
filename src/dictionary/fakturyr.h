#pragma once

#include "dictionary/place.h"

/// Issued invoices entered by hand, waiting to be booked.
namespace vorn::FAKTURYR {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)             /* identity of staged invoice, "R" first */ \
    F(VYBER, logical)           /* selected in staging list (for storing or printing the selected invoices) */ \
    F(OBDFA, number, 6)         /* period in which the invoice is to be stored */ \
    F(SBOFA, number, 6)         /* book number within the kind (0 until numbered) */ \
    F(DRUFA, text, 2)           /* kind of invoice (DRUFAKT.DRUFA) */ \
    F(NAZDFA, text, 20)         /* name of kind of invoice (copied from DRUFAKT) */ \
    F(SMEFA, text, 1)           /* side: "O" issued, "D" received */ \
    F(CISFA, long_number, 10)   /* variable symbol (the invoice's number) */ \
    F(CASFA, decimal, 16, 2)    /* invoice amount in crowns */ \
    F(ZALFA, decimal, 16, 2)    /* advance paid, in crowns */ \
    F(ZALOHOVA, logical)        /* advance invoice */ \
    F(CPLFA, decimal, 16, 2)    /* amount to be paid by payment order */ \
    F(SPLFA, date)              /* date on which the payment order was printed */ \
    F(PRIFA, date)              /* date received or sent */ \
    F(DATFA, date)              /* due date */ \
    F(DUZPFA, date)             /* date of taxable supply */ \
    F(AD1FA, text, 30)          /* first description line: the partner's name */ \
    F(AD2FA, text, 30)          /* second description line: the purpose */ \
    F(UCTFA, text, 23)          /* partner's bank account */ \
    F(SPEFA, long_number, 10)   /* partner's specific symbol */ \
    F(PLCFA, logical)           /* a payment order has been printed */ \
    F(ZRUFA, logical)           /* paid (as FAKTURY.ZRUFA) */ \
    F(ZUCFA, logical)           /* posted; set together with MUC */ \
    F(ANUFA, number, 8)         /* account of invoice in ledger */ \
    F(STRFA, number, 3)         /* cost centre */ \
    F(STNFA, text, 20)          /* name of cost centre (copied from STR) */ \
    F(ZAKFA, text, 10)          /* job code */ \
    F(CFMFA, long_number, 10)   /* partner number */ \
    F(ICOFA, long_number, 10)   /* partner's company identification number */ \
    F(DDDFA, text, 2)           /* kind of tax document */ \
    F(DDNFA, text, 20)          /* name of kind of tax document (copied from DANDOK) */ \
    F(CASFA0, decimal, 16, 2)   /* untaxed amount */ \
    F(CASFA1, decimal, 16, 2)   /* tax base at reduced rate */ \
    F(CASFA2, decimal, 16, 2)   /* tax base at standard rate */ \
    F(DANFA1, decimal, 16, 2)   /* VAT at reduced rate */ \
    F(DANFA2, decimal, 16, 2)   /* VAT at standard rate */ \
    F(DDPRIZ, number, 1)        /* VAT return that takes the invoice (0, 1, 2 as in FAKTURY) */ \
    F(DDOBDFA, number, 6)       /* VAT period */ \
    F(PDP_ANO, logical)         /* reverse charge applies */ \
    F(DIC, text, 14)            /* partner's VAT number */ \
    F(KODFA, text, 10)          /* link code to staged posting lines and reverse-charge rows */ \
    F(MUC, logical)             /* has posting lines, which booking writes to the journal */ \
    F(MDD, logical)             /* unused */ \
    F(CIZMFA, logical)          /* invoice in a foreign currency */ \
    F(MENAFA, text, 3)          /* currency code */ \
    F(CASMFA, decimal, 16, 2)   /* invoice amount in currency */ \
    F(ZALMFA, decimal, 16, 2)   /* advance paid, in currency */ \
    F(KURSFA, decimal, 8, 3)    /* exchange rate */ \
    F(ZBYKFA, decimal, 8, 3)    /* exchange rate of open balance */ \
    F(MCHYBA, logical)          /* error mark: rows without it are shown shaded in staging list */ \
    F(DOBROPIS, number, 1)      /* credit note (0, 1, 2 as in FAKTURY) */ \
    F(DOBROP_D, date)           /* date on which the credit note was verified */ \
    F(ZAPOCET, long_number, 10) /* number of offset that includes the invoice */ \
    F(Z_CASTKA, decimal, 16, 2) /* amount included in offset */ \
    F(VARS2, text, 10)          /* second variable symbol */ \
    F(ID_ODBFM, integer)        /* customer's number in an outside sales program */ \
    F(FAKTORING, logical)       /* receivable is assigned (factoring) */ \
    F(ULOZENO, logical)         /* unused */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, KODFA, DRUFA, SBOFA};
inline constexpr TableDeclaration table{"FAKTURYR", "FAKTURYR", firm_folder, columns, tags};

}

/// Received invoices entered by hand, before booking.
namespace vorn::FAKTURYD {
using namespace FAKTURYR;
inline constexpr TableDeclaration table{"FAKTURYD", "FAKTURYD", firm_folder, columns, tags};
}

/// Imported issued invoices, before booking.
namespace vorn::FAKTURYN {
using namespace FAKTURYR;
inline constexpr TableDeclaration table{"FAKTURYN", "FAKTURYN", firm_folder, columns, tags};
}
