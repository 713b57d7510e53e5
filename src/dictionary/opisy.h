#pragma once

#include "dictionary/place.h"

/// Copies of issued documents.
namespace vorn::OPISY {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)             /* identity, "R" first */ \
    F(DRU, text, 1)             /* "F" invoice, "Z" advance, "I" insolvency tax document, "P" penalty */ \
    F(DAT, date)                /* date of issue (copied from ODATVY when stored) */ \
    F(CIS, long_number, 10)     /* document number */ \
    F(OCASTKA, decimal, 14, 2)  /* amount to be paid, in document's currency */ \
    F(OCAS0, decimal, 14, 2)    /* amount not subject to VAT */ \
    F(OCAS1, decimal, 14, 2)    /* tax base at reduced rate */ \
    F(OCAS2, decimal, 14, 2)    /* tax base at standard rate */ \
    F(ODAN1, decimal, 14, 2)    /* VAT at reduced rate */ \
    F(ODAN2, decimal, 14, 2)    /* VAT at standard rate */ \
    F(SD1, decimal, 5, 2)       /* reduced VAT rate in per cent at time of issue */ \
    F(SD2, decimal, 5, 2)       /* standard VAT rate in per cent at time of issue */ \
    F(ADR1, text, 30)           /* customer's name for lists (first 30 characters of ONA1) */ \
    F(OZBOZI, memo)             /* for an advance invoice its body text */ \
    F(OTYP, number, 1)          /* type of document: 1 invoice, 2 debit note, 3 credit note */ \
    F(ONAST_VF, number, 5)      /* user-defined document type (NAST_VF.CIS); 0 for three base types */ \
    F(OCISD, long_number, 10)   /* number of document that a correction refers to */ \
    F(ODATD, date)              /* date of that document */ \
    F(ODUVOD, text, 40)         /* reason for correction */ \
    F(OCFM, long_number, 10)    /* customer number (AFM.FCIS) */ \
    F(ONA1, text, 40)           /* customer's name and address, first line */ \
    F(ONA2, text, 40)           /* second line */ \
    F(OULI, text, 30)           /* street */ \
    F(OOBE, text, 30)           /* town */ \
    F(OPSC, number, 5)          /* postal code */ \
    F(OZEME, text, 40)          /* country */ \
    F(OICO, number, 8)          /* customer's company identification number */ \
    F(ODIC, text, 14)           /* customer's VAT number */ \
    F(OUCT, text, 23)           /* customer's bank account */ \
    F(SULI, text, 30)           /* customer's registered address (business register): street */ \
    F(SOBE, text, 30)           /* customer's registered address: town */ \
    F(OZAL, decimal, 12, 2)     /* advance without VAT */ \
    F(OKPRIJEMCE, text, 72)     /* final recipient, printed above the header text */ \
    F(ONAPOBJ, text, 30)        /* order reference */ \
    F(ONAPSML, text, 30)        /* contract reference */ \
    F(OBANK_UCET, number, 1)    /* firm's bank account to print: 0 the main one, 1 to 4 the further ones */ \
    F(ODATPL, date)             /* date of taxable supply */ \
    F(ODATVY, date)             /* date of issue */ \
    F(ODATOD, date)             /* date sent */ \
    F(OSPL, number, 3)          /* payment term in days */ \
    F(OPLA, number, 1)          /* unused */ \
    F(ODFA1, memo)              /* header text printed above the items */ \
    F(ODFA2, text, 72)          /* unused */ \
    F(ODFA3, text, 72)          /* unused */ \
    F(ODFAP1, memo)             /* footer text printed below the items */ \
    F(ODFAP2, text, 72)         /* unused */ \
    F(ONAPMENA, text, 6)        /* currency of document ("Kč" for crowns) */ \
    F(ONAPKURS, decimal, 12, 3) /* exchange rate */ \
    F(ONAPJAZYK, number, 5)     /* 1 Czech, 2 English, 3 German, or 1000 plus FAKTVZ.CISVZ */ \
    F(OFAKTFRX, text, 2)        /* unused */ \
    F(REZIM_PDP, logical)       /* reverse charge applies: the printed document carries the reverse-charge notice */ \
    F(UHR_CAS, decimal, 14, 2)  /* amount paid (penalty and insolvency documents) */ \
    F(UHR_DAT, date)            /* date of payment (penalty and insolvency documents) */ \
    F(DR_SANKCE, number, 1)     /* penalty: 0, 1, 2 per cent a day, month, year; 3, 4, 5 crowns likewise */ \
    F(PROC_PEN, decimal, 7, 3)  /* penalty rate */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, DRU, DAT, CIS, ADR1};
inline constexpr TableDeclaration table{"OPISY", "OPISY", firm_folder, columns, tags};

}
