#pragma once

#include "dictionary/place.h"

/// Import settings.
namespace vorn::NASTIMP {

// clang-format off
#define VORN_LIST(F) \
    F(NAZEV, text, 20)    /* name of import or export setting */ \
    F(TYPIMP, number, 1)  /* 0 postings, 1 invoices, 2 statements, 3 payment orders, 4 cash exchange, 5 BRIXEL */ \
    F(DRUHIMP, number, 2) /* format within the kind */ \
    F(SOUBVF, text, 60)   /* file to be read (for invoices: the file of issued invoices) */ \
    F(SOUBUC, text, 60)   /* file of postings that belong to imported invoices */ \
    F(DRF0, text, 2)      /* default kind of invoice for imported invoices */ \
    F(DRD0, text, 2)      /* default kind of tax document */ \
    F(DRF9, text, 2)      /* auxiliary kind of invoice (for example daily sales) */ \
    F(DRD9, text, 2)      /* auxiliary kind of tax document */ \
    F(STR, number, 3)     /* cost centre for imported documents */ \
    F(SOUBEX, text, 40)   /* name of outside program file that performs the export or import */ \
    F(MAZAT, logical)     /* delete the import file after a successful import */ \
    F(ODESLAT, logical)   /* send the result by e-mail */ \
    F(EMAIL, text, 40)    /* e-mail address for sending */ \
    F(POPIS, memo)        /* further values of setting, one per line */ \
    F(POPIS1, memo)       /* free description of import file */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {TYPIMP};
inline constexpr TableDeclaration table{"NASTIMP", "NASTIMP", firm_folder, columns, tags};

}
