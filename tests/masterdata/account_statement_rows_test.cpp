/*
 * Calls side_of_picked_row with a field name, a synthetic account number and a template row, and
 * compares the side letter it returns with a table of cases.
 */
#include "masterdata/account_statement_rows.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(AccountStatementRowsTest, APickedRowBringsTheSideOfItsAccountOrItsRow) {
    struct Case {
        const char* field;
        int synthetic_account;
        int row;
        // Empty when no side is expected, as for R1A and CF2R, which differs from K1R, where a
        // side consisting of one blank comes back.
        std::optional<QString> side;
    };
    for (const auto& [field, synthetic_account, row, side] : {
             // Neighbouring cases fix the limits: on account 211, R1R turns from M to D between
             // rows 2999 and 3000, while R2R turns between 299 and 300.
             Case{"V1R", 501, 10, "M"},
             {"V1R", 597, 10, "D"},
             {"V2R", 598, 10, "D"},
             {"V1R", 599, 10, "M"},
             {"V1R", 602, 10, "D"},
             {"V2R", 697, 10, "M"},
             {"V1R", 699, 10, "M"},
             {"V1R", 700, 10, "D"},
             {"R1R", 211, 2999, "M"},
             {"R1R", 211, 3000, "D"},
             {"R2R", 211, 299, "M"},
             {"R2R", 211, 300, "D"},
             {"K1R", 81, 0, " "},
             {"K2R", 81, 12, "D"},
             {"R1A", 211, 3111, std::nullopt},
             {"CF2R", 211, 12, std::nullopt},
         })
        EXPECT_EQ(side_of_picked_row(field, synthetic_account, row), side) << field << " " << synthetic_account;
}

}
}
