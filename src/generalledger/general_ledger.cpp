/*
 * Prints the general ledger or, given a file name, exports it, as single postings or as balances
 * depending on the shape.
 */
#include "generalledger/general_ledger.h"

#include "generalledger/ledger_balances.h"
#include "generalledger/ledger_items.h"

namespace vorn {

bool GeneralLedger::tiskni(Kh& kh, const QString& file) const {
    if (!file.isEmpty())
        return lists_items() ? export_ledger_items(kh, *this, file) : export_ledger_balances(kh, *this, file);
    tiskw(kh, lists_items() ? ledger_items_print(kh, *this) : ledger_balances_print(kh, *this));
    return true;
}

}
