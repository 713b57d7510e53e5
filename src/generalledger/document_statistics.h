#pragma once

#include "generalledger/ledger_selection.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// One book's count of documents and posting lines.
namespace XSTAT {
// clang-format off
#define VORN_LIST(F) \
    F(TYP, text, 2)        /* "AP" cash desk, "AB" bank account, "FD", "FO" invoices, "ID" other documents */ \
    F(NAZ_TYPU, text, 20) \
    F(DRUH, text, 2)       /* the desk, bank account or kind; "??" where a journal line's book was not found */ \
    F(NAZEV, text, 20) \
    F(COD, long_number, 10) /* the lowest document number */ \
    F(CDO, long_number, 10) /* the highest */ \
    F(POCET, number, 10)   /* documents */ \
    F(POCETU, number, 10)  /* posting lines */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The name of a kind of book.
QString ntyp(const QString& type);

/// Counts the documents and posting lines of a range of periods, book by book. A bank account counts its items but
/// numbers its statements.
struct DocumentStatistics {
    /// The earliest current period of the books, alone.
    static DocumentStatistics proposed(Kh& kh);

    MemoryRows rows(Kh& kh) const;
    /// Prints, or with a file writes the workbook; false when that was not written.
    bool tiskni(Kh& kh, const QString& file = {}) const;

    NumberRange periods;
};

}
