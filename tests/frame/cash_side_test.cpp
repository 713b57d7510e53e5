/*
 * Checks on rows held in memory how a cash document is told to be a receipt or an expense, once as
 * stored and once while it is being typed, from its amounts in crowns and in the currency.
 */
#include "dictionary/pokladna.h"
#include "frame/cash_side.h"
#include "platform/xbase/memory_rows.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(CashSide, AStoredDocumentOfNoCrownsIsAnExpenseWhileOneBeingTypedIsAReceipt) {
    using namespace POKLADNA;
    struct Case {
        const char* what;
        Decimal caspop, caspov, caspopm, caspovm;
        bool stored, typed;
    };
    // The two answers differ where the crowns are still zero: an amount of 10 in CASPOPM makes a
    // receipt only as typed, and a document without amounts is an expense when stored but a
    // receipt while typed.
    const Case cases[] = {
        {"a receipt", 100, 0, 100, 0, true, true},
        {"an expense", 0, 100, 0, 100, false, false},
        {"no amount", 0, 0, 0, 0, false, true},
        {"an expense typed in the currency, before its crowns", 0, 0, 0, 10, false, false},
        {"a receipt typed in the currency, before its crowns", 0, 0, 10, 0, false, true},
    };
    MemoryRows documents(POKLADNA::columns);
    for (const Case& c : cases) {
        const Row document = documents.blank()
                                 .set(CASPOP, c.caspop)
                                 .set(CASPOV, c.caspov)
                                 .set(CASPOPM, c.caspopm)
                                 .set(CASPOVM, c.caspovm);
        EXPECT_EQ(is_cash_receipt(document), c.stored) << c.what;
        EXPECT_EQ(is_cash_receipt_as_typed(document), c.typed) << c.what;
    }
}

}
}
