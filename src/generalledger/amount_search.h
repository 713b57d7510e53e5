#pragma once

#include "generalledger/ledger_selection.h"
#include "platform/base/decimal.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// A line of a posting group in which an amount was found.
namespace HLEDEJ_KC {
// clang-format off
#define VORN_LIST(F) \
    F(ID, number, 9)        /* the group, 1, 2, 3 ... in the order found */ \
    F(DOKLAD, text, 20)     /* label of the source document */ \
    F(DAT, date) \
    F(OBDOBI, number, 6) \
    F(UCET, number, 8) \
    F(DIV, text, 2)         /* always empty */ \
    F(STR, number, 3) \
    F(ZAK, text, 10) \
    F(MD, decimal, 14, 2) \
    F(DAL, decimal, 14, 2) \
    F(POZN, text, 30) \
    F(SPARZN, text, 10) \
    F(DTYP, text, 2)        /* empty on general-ledger lines */ \
    F(DID, text, 11) \
    F(STYP, text, 2) \
    F(SID, text, 11) \
    F(ANO, logical)         /* the line holds the amount */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// Finds an amount in the year's postings and lists each posting group that holds it, whole. A group of the
/// general-ledger lines is a run of lines with one text; one of the journal is one operation between one document and
/// one counter document.
struct AmountSearch {
    enum class Side { Either = 1, Debit, Credit };

    /// The search of a newly opened window: the year from its first month up to the latest posting period.
    static AmountSearch proposed(Kh& kh);

    bool matches(const Decimal& md, const Decimal& dal) const;
    QString tx_podminka() const;
    MemoryRows rows(Kh& kh) const;
    /// Prints, or with a file writes the workbook; false when that was not written.
    bool tiskni(Kh& kh, const QString& file = {}) const;

    Decimal castka;
    Decimal tolerance{1};
    NumberRange periods;
    Side strana = Side::Either;
};

}
