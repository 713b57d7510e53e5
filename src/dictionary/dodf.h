#pragma once

#include "dictionary/place.h"

/// The firm's settings for issuing invoices and payment orders. One row.
namespace vorn::DODF {

// clang-format off
#define VORN_LIST(F) \
    F(DFAK, long_number, 10)   /* next number of issued invoices */ \
    F(DFVZ, number, 1)         /* unused */ \
    F(DFAP, long_number, 10)   /* next number of penalty invoices */ \
    F(DFAZ, long_number, 10)   /* next number of advance invoices and of pro-forma invoices */ \
    F(DFVZP, number, 1)        /* unused */ \
    F(DFA1, memo)              /* header text of issued invoices */ \
    F(DFAP1, memo)             /* footer text of issued invoices */ \
    F(DFAZ1, memo)             /* footer text of advance and pro-forma invoices */ \
    F(DFATZ, memo)             /* body text of advance invoices */ \
    F(DFA1P, memo)             /* header text of penalty invoices */ \
    F(DFAP1P, memo)            /* footer text of penalty invoices */ \
    F(DSPL, number, 2)         /* days from issue to due date of issued documents (0 means 14) */ \
    F(DBANP, text, 40)         /* bank name printed on payment orders (filled from DOD.DBAN when empty) */ \
    F(DUCTP, text, 23)         /* debit account of payment orders (filled from DOD.DUCT when empty) */ \
    F(DPOCPP, number, 2)       /* unused */ \
    F(DDRF, text, 2)           /* invoice kind (DRUFAKT code) under which issued invoices are booked */ \
    F(DDRP, text, 2)           /* invoice kind of penalty invoices */ \
    F(DDDF, text, 2)           /* tax-document kind (DANDOK code) of issued invoices */ \
    F(DDDP, text, 2)           /* tax-document kind of penalty invoices */ \
    F(DSTF, number, 3)         /* cost centre of issued invoices */ \
    F(DSTP, number, 3)         /* cost centre of penalty invoices */ \
    F(DZAF, text, 10)          /* unused */ \
    F(DZAP, text, 10)          /* unused */ \
    F(DPOCK, number, 1)        /* number of printed copies */ \
    F(DDPHF, logical)          /* unit prices of issued invoices include VAT */ \
    F(DZAOKRD, logical)        /* VAT on issued invoices is not rounded (false: it is rounded) */ \
    F(DZAOKRC, number, 1)      /* decimals, 0 to 2, to which the amount to pay of issued invoices is rounded */ \
    F(DFAC, long_number, 10)   /* unused */ \
    F(DULOZF, logical)         /* advance invoices are also saved into invoice entry table */ \
    F(DULOZFP, logical)        /* penalty invoices are also saved into invoice entry table */ \
    F(DODECTZ, logical)        /* paid advances are deducted when an invoice is saved */ \
    F(DDRZ, text, 2)           /* invoice kind of advance invoices */ \
    F(DDDZ, text, 2)           /* tax-document kind of advance invoices */ \
    F(DSTZ, number, 3)         /* cost centre of advance invoices */ \
    F(D3DES, logical)          /* quantities have 3 decimals */ \
    F(UCTFAKT, logical)        /* issued invoices are posted when they are saved */ \
    F(DCDDPL, long_number, 10) /* next number of tax document issued for a received advance payment (cash or bank) */ \
    F(POZNDD, text, 72)        /* text of that tax document */ \
    F(DPATA1, text, 30)        /* short footer line 1 of invoices */ \
    F(DPATA2, text, 30)        /* short footer line 2 of invoices */ \
    F(DPATA3, text, 30)        /* short footer line 3 of invoices */ \
    F(DPATA11, text, 120)      /* footer line 1 of Czech invoices */ \
    F(DPATA12, text, 120)      /* footer line 2 of Czech invoices */ \
    F(DPATA13, text, 120)      /* footer line 3 of Czech invoices */ \
    F(DPATA11C, text, 120)     /* footer line 1 of foreign-language invoices */ \
    F(DPATA12C, text, 120)     /* footer line 2 of foreign-language invoices */ \
    F(DPATA13C, text, 120)     /* footer line 3 of foreign-language invoices */ \
    F(CIS_ZB, logical)         /* issued invoices show the price-list number of each item */ \
    F(DFAP1_AJ, memo)          /* footer text of issued invoices in English */ \
    F(DFAP1_NJ, memo)          /* footer text of issued invoices in German */ \
    F(POC_RADKU, number, 2)    /* number of item lines to which the body of an invoice is filled up (0 means 23) */ \
    F(EMAIL_TX, memo)          /* body text of e-mail that sends an issued document */ \
    F(CERT_LOC, text, 20)      /* location text of electronic signature of PDF documents */ \
    F(CERT_REAS, text, 20)     /* reason text of that signature */ \
    F(DFAI, long_number, 10)   /* next number of tax documents issued in insolvency cases (VAT law section 44) */ \
    F(DFAI1, memo)             /* footer text of such a tax document */ \
    F(DFAI2, memo)             /* footer text of such a tax document after payment */ \
    F(DDRI, text, 2)           /* invoice kind of such tax documents */ \
    F(DDDI, text, 2)           /* tax-document kind of such tax documents */ \
    F(DSTI, number, 3)         /* cost centre of such tax documents */ \
    F(PROC_PEN, decimal, 7, 3) /* rate of penalty: percent or crowns, by DR_SANKCE */ \
    F(DR_SANKCE, number, 1)    /* penalty: 0, 1, 2 per cent a day, month, year; 3, 4, 5 crowns likewise */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"DODF", "DODF", firm_folder, columns};

}
