#include "masterdata/account_statement_rows.h"

namespace vorn {

std::optional<QString> side_of_picked_row(const QString& row_field, int synthetic_account, int row) {
    if (row_field == "V1R" || row_field == "V2R") {
        // Revenues lie on the credit side, except the closing accounts 697 to 699; costs on the debit side, except
        // the transfers 597 and 598.
        const bool is_credit = synthetic_account >= 600 ? synthetic_account < 697 || synthetic_account > 699
                                                        : synthetic_account == 597 || synthetic_account == 598;
        return is_credit ? "D" : "M";
    }
    // Liabilities begin at row 3000 of the full balance sheet and at row 300 of the short one.
    if (row_field == "R1R")
        return row < 3000 ? "M" : "D";
    if (row_field == "R2R")
        return row < 300 ? "M" : "D";
    if (row_field == "K1R" || row_field == "K2R")
        return row == 0 ? " " : "D";
    return std::nullopt;
}

}
