#pragma once

#include "frame/tiskw.h"
#include "generalledger/general_ledger.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

/// One line of the general ledger's summary shapes. Balances are debit less credit.
namespace HK_ZUSTATKY {
// clang-format off
#define VORN_LIST(F) \
    F(TR, number, 1)        /* class */ \
    F(SYN, number, 3) \
    F(UCET, number, 8) \
    F(STR, number, 3) \
    F(CFM, long_number, 10) /* partner */ \
    F(ZUSTR, decimal)       /* at the start of the year */ \
    F(ZUSTM, decimal)       /* at the start of the period */ \
    F(POHYBMMD, decimal)    /* turnover of the period */ \
    F(POHYBMDAL, decimal) \
    F(ZUSTK, decimal)       /* at the end of the period */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

MemoryRows ledger_balances(Kh& kh, const GeneralLedger& report);
PrintJob ledger_balances_print(Kh& kh, const GeneralLedger& report);
bool export_ledger_balances(Kh& kh, const GeneralLedger& report, const QString& file);

}
