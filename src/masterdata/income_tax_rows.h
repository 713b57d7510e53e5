#pragma once

#include <vector>

namespace vorn {

/// A row of the income-tax basis to which the turnover of an account can be added.
struct IncomeTaxRow {
    int number;
    const char* text;
};

/// The rows open to an account of that class: those that raise the basis for costs, those that lower it for revenues,
/// and none for any other.
std::vector<IncomeTaxRow> income_tax_rows(int account_class);

}
