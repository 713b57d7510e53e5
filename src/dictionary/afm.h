#pragma once

#include "dictionary/place.h"

/// Address book of partners.
namespace vorn::AFM {

// clang-format off
#define VORN_LIST(F) \
    F(FCIS, long_number, 10) /* partner number, the key by which documents refer to partner */ \
    F(FNA1, text, 40)        /* name, first line */ \
    F(FNA2, text, 40)        /* name, second line */ \
    F(FULI, text, 30)        /* delivery address: street and house number */ \
    F(FOBE, text, 30)        /* delivery address: town */ \
    F(FPSC, number, 5)       /* postal code */ \
    F(FZEME, text, 40)       /* country */ \
    F(FJME, text, 30)        /* contact person */ \
    F(FTEL, text, 30)        /* telephone */ \
    F(FFAX, text, 30)        /* fax */ \
    F(FEMAIL1, text, 40)     /* first e-mail address */ \
    F(FEMAIL2, text, 40)     /* second e-mail address */ \
    F(FEMAIL3, text, 40)     /* third e-mail address; when filled, invoices are sent to it, otherwise to first */ \
    F(FICO, number, 8)       /* company identification number */ \
    F(FDIC, text, 14)        /* VAT number */ \
    F(FBAN, text, 20)        /* name of partner's bank */ \
    F(FUCT, text, 23)        /* first bank account number */ \
    F(FSPE, long_number, 10) /* specific symbol for payments */ \
    F(FPLA, number, 1)       /* unused */ \
    F(FSPL, number, 3)       /* payment term in days */ \
    F(FDPH, logical)         /* VAT payer */ \
    F(FFYZ, logical)         /* natural person (not a company) */ \
    F(FLIN, number, 3)       /* cost centre of partner (used by unpaid-invoice reports) */ \
    F(FPEN, decimal, 6, 3)   /* penalty percentage for late payment */ \
    F(FUCT2, text, 23)       /* second bank account number */ \
    F(FUCT3, text, 23)       /* third bank account number */ \
    F(FUCT4, text, 23)       /* fourth bank account number */ \
    F(FUCT5, text, 23)       /* fifth bank account number */ \
    F(FUCT6, text, 23)       /* sixth bank account number */ \
    F(FPRIOR, number, 1)     /* priority in unpaid-invoice reports */ \
    F(FPOZN, memo)           /* invoicing note, shown when an invoice is issued to partner */ \
    F(NEAKT, logical)        /* inactive partner */ \
    F(UPOM_EML, logical)     /* send reminders by e-mail */ \
    F(UPOM_ADR, text, 40)    /* e-mail address for reminders */ \
    F(UPOM_DAT, date)        /* date of last reminder */ \
    F(FSULI, text, 30)       /* registered address (business register): street */ \
    F(FSOBE, text, 30)       /* registered address (business register): town */ \
    F(FZAKAZKA, text, 10)    /* job code recorded for partner */ \
    F(FSMLOUVA, text, 20)    /* contract reference, offered when an invoice is issued to partner */ \
    F(FID1, text, 12)        /* unused */ \
    F(FID2, text, 12)        /* unused */ \
    F(KPRIJ_ANO, logical)    /* final recipients allowed on issued invoices */ \
    F(KPRIJEMCI, memo)       /* list of final recipients, one per line */ \
    F(PL_UCET, text, 34)     /* foreign payments: account number (international form) */ \
    F(PL_SWIFT, text, 11)    /* foreign payments: SWIFT code of bank */ \
    F(PL_BA1, text, 35)      /* foreign payments: bank name, first line */ \
    F(PL_BA2, text, 35)      /* foreign payments: bank name, second line */ \
    F(PL_ADRB1, text, 35)    /* foreign payments: bank address, first line */ \
    F(PL_ADRB2, text, 35)    /* foreign payments: bank address, second line */ \
    F(PL_STATK, text, 3)     /* foreign payments: statistical code */ \
    F(PL_ZEMEP, text, 2)     /* foreign payments: country of payee, two letters */ \
    F(PL_ZEMEB, text, 2)     /* foreign payments: country of payee's bank, two letters */ \
    F(PL_VYLOHY, text, 3)    /* foreign payments: who bears the charges */ \
    F(PL_KLIC1, text, 2)     /* foreign payments: first payment instruction key */ \
    F(PL_KLIC2, text, 2)     /* foreign payments: second payment instruction key */ \
    F(PL_KLIC3, text, 2)     /* foreign payments: third payment instruction key */ \
    F(PL_KLIC4, text, 2)     /* foreign payments: fourth payment instruction key */ \
    F(PL_OSOBA, text, 35)    /* foreign payments: contact person */ \
    F(ID_ODBYT, integer)     /* partner's number in an outside sales program */ \
    F(FAKTORING, logical)    /* partner's receivables are assigned (factoring) */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {FCIS, FNA1, FOBE, FICO, ID_ODBYT};
inline constexpr TableDeclaration table{"AFM", "AFM", firm_folder, columns, tags};

}

namespace vorn {

/// An IČO has eight digits and keeps its leading zeros wherever it is shown, printed or names a file; it is stored as a
/// number. No IČO shows blank.
inline constexpr auto company_number_picture = "@LZ 99999999";

}
