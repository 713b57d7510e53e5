#pragma once

#include "statements/business_statements.h"

namespace vorn {

/// One line of the worksheet for the corporate income-tax return.
namespace DPPO_RADEK {
// clang-format off
#define VORN_LIST(F) \
    F(RADEK, number, 4) \
    F(NAZEV_R, text, 80)  /* text of the row */ \
    F(UCET, number, 8)    /* 0 on the totals and the fixed rows */ \
    F(NAZEV_UC, text, 30) \
    F(CASTKA, decimal) \
    F(SKUP, number, 2)    /* print group */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The two depreciation differences that the user types for the worksheet.
struct DepreciationDifferences {
    Decimal r50;  ///< Accounting depreciation above the tax depreciation.
    Decimal r150; ///< Tax depreciation above the accounting depreciation.
};

/// The worksheet of the income-tax return: the result of the chosen periods, the accounts of its adjustment rows,
/// their subtotals, the base, the base in whole thousands and the tax.
struct IncomeTaxBasis {
    MemoryRows rows{DPPO_RADEK::columns};
    std::vector<std::pair<QString, Value>> values;
};

/// The differences stored with the last worksheet.
DepreciationDifferences stored_differences(Kh& kh);
void store_differences(Kh& kh, const DepreciationDifferences& differences);

IncomeTaxBasis dp_po(Kh& kh, const StatementChoice& choice, const DepreciationDifferences& differences);
/// Prints, or with a file exports; true when the print was made or the file written.
bool tiskni_dp_po(Kh& kh, const IncomeTaxBasis& basis, const StatementChoice& choice, const QString& file);

}
