#pragma once

#include "dictionary/place.h"

/// Foreign-language invoice templates.
namespace vorn::FAKTVZ {

// clang-format off
#define VORN_LIST(F) \
    F(CISVZ, number, 3)   /* template number */ \
    F(OZNFAK, text, 20)   /* name of template shown in language choice */ \
    F(NAPFAK, text, 40)   /* title of document (invoice and tax document) */ \
    F(NAPDOD, text, 20)   /* caption for supplier */ \
    F(NAPCIS, text, 20)   /* caption for invoice number */ \
    F(NAPODB, text, 20)   /* caption for customer */ \
    F(NAPSML, text, 40)   /* caption for contract */ \
    F(NAPOBJ, text, 40)   /* caption for order */ \
    F(NAPDIC, text, 40)   /* caption for VAT number */ \
    F(NAPICO, text, 40)   /* caption for company number */ \
    F(NAPDOR1, text, 40)  /* first commercial-register line */ \
    F(NAPDOR2, text, 40)  /* second commercial-register line */ \
    F(NAPBANK, text, 20)  /* caption for bank */ \
    F(NAPBANK2, text, 20) /* second line of bank caption */ \
    F(NAPUCT, text, 40)   /* caption for account */ \
    F(NAPSWIFT, text, 20) /* caption for SWIFT */ \
    F(NAPIBAN, text, 20)  /* caption for IBAN */ \
    F(NAPTEL, text, 30)   /* caption for telephone */ \
    F(NAPFAX, text, 30)   /* caption for fax */ \
    F(NAPEMAIL, text, 40) /* caption for e-mail */ \
    F(NAPICOO, text, 20)  /* caption for customer's company number */ \
    F(NAPDICO, text, 20)  /* caption for customer's VAT number */ \
    F(NAPDATU, text, 30)  /* caption for date of taxable supply */ \
    F(NAPDATV, text, 30)  /* caption for date of issue */ \
    F(NAPDATO, text, 30)  /* caption for date of dispatch */ \
    F(NAPDATS, text, 30)  /* caption for due date */ \
    F(NAPOPR_C, text, 30) /* caption for number of corrected document */ \
    F(NAPOPR_D, text, 20) /* caption for date of corrected document */ \
    F(NAPOZN1, text, 30)  /* column caption for description of supply */ \
    F(NAPOZN2, text, 20)  /* column caption for quantity */ \
    F(NAPOZN3, text, 20)  /* column caption for price */ \
    F(NAPOZN4, text, 20)  /* column caption for total */ \
    F(NAPOZN5, text, 30)  /* caption for tax base */ \
    F(NAPOZN6, text, 30)  /* caption for rounding */ \
    F(NAPOZN7, text, 30)  /* caption for advances without VAT */ \
    F(NAPOZN8, text, 30)  /* caption for amount to pay */ \
    F(NAPOZN9, text, 20)  /* caption for VAT rate */ \
    F(NAPOZN11, text, 30) /* caption before the currency of amounts */ \
    F(NAPOZN12, text, 30) /* caption for VAT total */ \
    F(NAPOZN13, text, 30) /* caption for VAT from advances */ \
    F(NAPOZN21, text, 20) /* caption for amounts in crowns */ \
    F(NAPOZN22, text, 30) /* caption for amount for supply */ \
    F(NAPOZN23, text, 30) /* caption for VAT base */ \
    F(NAPOZN24, text, 20) /* caption for VAT */ \
    F(NAPOZN25, text, 20) /* caption for exempt supplies */ \
    F(NAPOZN28, text, 20) /* caption for total of VAT summary */ \
    F(NAPDFA1, memo)      /* header text of invoice */ \
    F(NAPDFAP1, memo)     /* footer text of invoice (replaces the Czech footer when not empty) */ \
    F(NAPPAT1, text, 40)  /* footer line 1 */ \
    F(NAPPAT2, text, 40)  /* footer line 2 */ \
    F(NAPPAT3, text, 40)  /* footer line 3 */ \
    F(NAPPAYF, text, 40)  /* caption for payment terms */ \
    F(FAKTFRX, text, 2)   /* suffix of the invoice layout "TIfaktC" */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {CISVZ, OZNFAK};
inline constexpr TableDeclaration table{"FAKTVZ", "FAKTVZ", firm_folder, columns, tags};

}
