#pragma once

#include "generalledger/ledger_selection.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// A movement of one accounting year, from its general-ledger lines ("K") or its journal ("F").
namespace TISK_HIST {
// clang-format off
#define VORN_LIST(F) \
    F(ROK, text, 5)          /* the year and "K" or "F" */ \
    F(PRECN, number, 7)      /* the record in that year's table */ \
    F(OBDOBI, number, 6) \
    F(UCET, number, 8) \
    F(STR, number, 3) \
    F(ZAK, text, 10) \
    F(MD, decimal, 14, 2) \
    F(DAL, decimal, 14, 2) \
    F(SPARZN, text, 10) \
    F(DID, text, 11) \
    F(DDRUH, text, 2) \
    F(DTYP, text, 2)         /* "ID" for a general-ledger line */ \
    F(DINTCIS, long_number, 10) \
    F(POZN, text, 30) \
    F(NAZ_UCTU, text, 30)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// An accounting year and the folder of its data.
struct HistoryYear {
    int year = 0;
    QString folder;
};

/// The movements of accounts over several accounting years: the earlier years listed in MRCESTY and the current one,
/// each read in its own folder, whichever of the three journal layouts it keeps.
struct MovementHistory {
    /// From the opening balance of the first listed year to the latest posting period, every account.
    static MovementHistory proposed(Kh& kh);

    MemoryRows rows(Kh& kh) const;
    /// Prints, or with a file writes the workbook; false when that was not written.
    bool tiskni(Kh& kh, const QString& file = {}) const;

    std::vector<HistoryYear> roky;
    int obdobi1 = 0;
    int obdobi2 = 0;
    int ucet1 = 0;
    int ucet2 = 0;
    int ucet3 = 0; ///< The highest account number of the firm.
    int str = every_centre;
    QString zak = "*";
};

}
