#pragma once

#include "dictionary/place.h"

/// Invoices listed in issued documents.
namespace vorn::OPISY_FA {

// clang-format off
#define VORN_LIST(F) \
    F(ID_FA, text, 11)          /* document (OPISY.ID) */ \
    F(ID_FAKT, text, 11)        /* invoice referred to (FAKTURY.ID) */ \
    F(CISFA, long_number, 10)   /* variable symbol of that invoice */ \
    F(DUZPFA, date)             /* its date of taxable supply */ \
    F(PRIFA, date)              /* its date of issue */ \
    F(DATFA, date)              /* its due date */ \
    F(CASFA, decimal, 14, 2)    /* its amount as issued */ \
    F(ZBYFA, decimal, 14, 2)    /* amount still to be paid */ \
    F(DPH_OPR1, decimal, 14, 2) /* VAT correction at reduced rate */ \
    F(DPH_OPR2, decimal, 14, 2) /* VAT correction at standard rate */ \
    F(ZP_UHRADY, text, 2)       /* penalty invoice: how the invoice was paid */ \
    F(C_UHRADY, decimal, 14, 2) /* penalty invoice: amount paid */ \
    F(D_UHRADY, date)           /* penalty invoice: date of payment */ \
    F(DNU_PO, number, 5)        /* penalty invoice: days of delay */ \
    F(PROC_PEN, decimal, 7, 3)  /* penalty invoice: penalty rate */ \
    F(PENALE, decimal, 14, 2)   /* penalty invoice: penalty amount */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID_FA};
inline constexpr TableDeclaration table{"OPISY_FA", "OPISY_FA", firm_folder, columns, tags};

}
