/*
 * Integer division by the firm's `cfktr` reduces an account number to its class, on which the test
 * for result accounts rests.
 */
#include "posting/account_classes.h"

#include "frame/session_values.h"

namespace vorn {

int account_class(const Firm& firm, int account) {
    return account / firm.cfktr;
}

bool is_result_account(const Firm& firm, int account) {
    return is_result_class(account_class(firm, account));
}

}
