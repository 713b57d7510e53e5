/*
 * Tells cash receipts from expenses by the amount fields, with one rule for stored documents and
 * another for those being typed.
 */
#include "frame/cash_side.h"

#include "dictionary/pokladna.h"
#include "platform/xbase/row.h"

namespace vorn {

bool is_cash_receipt(const Row& document) {
    return document[POKLADNA::CASPOP] != 0;
}

bool is_cash_receipt_as_typed(const Row& document) {
    using namespace POKLADNA;
    // CASPOV decides only while both CASPOVM and CASPOPM are zero: with CASPOPM 10 and CASPOV 250
    // the document is still a receipt.
    return !(document[CASPOVM] != 0 || (document[CASPOPM] == 0 && document[CASPOV] != 0));
}

}
