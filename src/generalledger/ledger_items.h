#pragma once

#include "frame/tiskw.h"
#include "generalledger/general_ledger.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

/// One posting in the general ledger's item shapes.
namespace HK_POLOZKY {
// clang-format off
#define VORN_LIST(F) \
    F(DAT_PRIP, date)           /* of the document */ \
    F(DAT_UCT, date)            /* of the posting */ \
    F(OBDOBI, number, 6) \
    F(DTYP, text, 2) \
    F(DDRUH, text, 2) \
    F(DINTCIS, long_number, 10) \
    F(DPOR, number, 4) \
    F(TR, number, 1) \
    F(SYN, number, 3) \
    F(UCET, number, 8) \
    F(STR, number, 3) \
    F(ZAK, text, 10) \
    F(MD, decimal) \
    F(DAL, decimal) \
    F(POZN, text, 30) \
    F(DOKLAD, text, 20)         /* the document's label */ \
    F(NEEXP, number, 1)         /* 0 from the journal, 1 from the general-ledger lines */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

MemoryRows ledger_items(Kh& kh, const GeneralLedger& report);
PrintJob ledger_items_print(Kh& kh, const GeneralLedger& report);
bool export_ledger_items(Kh& kh, const GeneralLedger& report, const QString& file);

}
