#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// A line of a sub-ledger's journal file.
namespace DENIK_XLS {
// clang-format off
#define VORN_LIST(F) \
    F(PORADI, number, 10) \
    F(OBDOBI, number, 6) \
    F(DATUM, date) \
    F(TYP, text, 2) \
    F(DRUH, text, 2)      /* cash desk, bank account or invoice kind of the document */ \
    F(INTCIS, number, 6)  /* the document's number */ \
    F(DPOR, number, 6)    /* part of a cash document */ \
    F(DOKLAD, text, 20) \
    F(UCET, number, 8) \
    F(NAZ_UCT, text, 30) \
    F(STR, number, 3) \
    F(NAZ_STR, text, 20) \
    F(ZAK, text, 10) \
    F(MD, decimal, 16, 2) \
    F(DAL, decimal, 16, 2) \
    F(POZN, text, 30) \
    F(SPARZN, text, 10)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// A line of the file of other documents, as the general ledger holds it.
namespace OST_XLS {
// clang-format off
#define VORN_LIST(F) \
    F(OBDOBI, number, 6) F(DATUM, date) F(DRUH, text, 2) F(DOKLAD, number, 10) F(UCET, number, 8) \
    F(NAZ_UCT, text, 30) F(STR, number, 3) F(NAZ_STR, text, 20) F(ZAK, text, 10) \
    F(MD, decimal, 16, 2) F(DAL, decimal, 16, 2) F(POZN, text, 30) F(SPARZN, text, 10)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The accounting data of the year written out as spreadsheet files: the turnovers of each account by month, or the
/// journals of the cash desks, the bank, the two invoice books and the other documents, one file each.
struct LedgerExport {
    enum class Shape { Analytic = 1, Synthetic, Journals };

    /// All centres; the journals from the opening period to the lowest current period of the books.
    static LedgerExport proposed(Kh& kh);

    /// One row for each account, with the opening period's and each month's turnover or balance.
    MemoryRows turnovers(Kh& kh) const;
    /// The lines of a sub-ledger's journal: "P" cash, "B" bank, "D" received and "O" issued invoices.
    MemoryRows journal(Kh& kh, QChar kind) const;
    MemoryRows other_documents(Kh& kh) const;

    /// Asks for the file or the folder and writes it; false, having said so, unless every file was written.
    bool export_to_files(Kh& kh) const;

    Shape tvar = Shape::Analytic;
    int stredisko = 999;
    bool kumulovat = false;
    bool nakl_vyn = false;
    int obdobi1 = 0;
    int obdobi2 = 0;
    bool datum_dokladu = false;
    bool pres_excel = false;
};

/// The name of a period's column in the turnover file, by the language: "POC_2014", "LED_2014"; "XXX" for a month
/// that has no name.
QString nazev_obdobi(int period, int language);

}
