#pragma once

#include <span>
#include <vector>

namespace vorn {

/// A row of the worksheet for the corporate income-tax return.
struct IncomeTaxRow {
    int number;
    const char* text;
    int group; ///< The print group.
};

/// The worksheet's rows in order: the result, the rows that raise the basis and their subtotal, the rows that lower
/// it and theirs, the basis and the tax.
std::span<const IncomeTaxRow> income_tax_worksheet();

/// The rows to which the turnover of an account of that class can be added, as the account offers them: those that
/// raise the basis for costs, those that lower it for revenues, and none for any other.
std::vector<IncomeTaxRow> income_tax_rows(int account_class);

}
