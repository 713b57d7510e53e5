#pragma once

#include "platform/base/date.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"
#include "vat/tax_documents.h"

#include <optional>

namespace vorn {

class Kh;

/// The tax documents of advance payments in the cash desks and on the bank accounts, as their overview lists them.
namespace DAND0 {

// clang-format off
#define VORN_LIST(F) \
    F(CDDPL, long_number, 10)  /* registration number of the tax document */ \
    F(OBDPL, number, 6)        /* period */ \
    F(BP, text, 1)             /* "P" cash desk, "B" bank */ \
    F(OZNPL, text, 2)          /* cash desk or bank account */ \
    F(CVUPL, long_number, 10)  /* number in the book */ \
    F(DATPL, date)             /* date of the movement */ \
    F(CASPL, decimal, 14, 2)   /* amount, a receipt positive */ \
    F(CFMPL, long_number, 10)  /* partner */ \
    F(ADRPL, text, 30)         /* partner's name or description */ \
    F(CISPL, long_number, 10)  /* variable symbol */ \
    F(CASPL0, decimal, 14, 2)  /* amount without VAT */ \
    F(CASPL1, decimal, 14, 2)  /* base at the reduced rate */ \
    F(CASPL2, decimal, 14, 2)  /* base at the basic rate */ \
    F(DANPL1, decimal, 14, 2)  /* VAT at the reduced rate */ \
    F(DANPL2, decimal, 14, 2)  /* VAT at the basic rate */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

}

/// Which advance tax documents the overview takes.
struct AdvanceDocuments {
    /// Ascending by the tax document's number.
    MemoryRows rows(Kh& kh) const;
    /// "POKL. & BANKA & OBDOBĺ=2014/03"
    QString napis() const;

    bool cash = true;
    bool bank = true;
    std::optional<PeriodRange> periods;
    std::optional<std::pair<Date, Date>> days;
};

/// The issued credit notes of a range by how their VAT correction relates to it.
struct CreditNotes {
    enum Selection { All = 1, Posted = 2, Claimed = 3 };

    /// Every field of FAKTURY and the group UPLAT: 1 posted and claimed in the range, 2 posted only, 3 claimed only.
    /// Ordered by group, kind, date of supply and date sent.
    MemoryRows rows(Kh& kh) const;
    QString period_text() const;
    QString nadpis() const;
    QString anadpis(int group) const;

    PeriodRange periods;
    Selection vyber = All;
};

}
