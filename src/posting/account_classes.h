#pragma once

namespace vorn {

struct Firm;

/// The classes of the chart whose accounts the year's end closes against profit and loss: costs and revenues.
inline constexpr int costs_class = 5;
inline constexpr int revenues_class = 6;

/// The class of an analytic account of the firm's width.
int account_class(const Firm& firm, int account);
/// The class of a synthetic account of three digits.
constexpr int synthetic_class(int synthetic) {
    return synthetic / 100;
}

/// Whether the accounts of a class are result accounts: costs or revenues, which profit and loss closes, whereas every
/// other account carries its balance into the next year.
constexpr bool is_result_class(int account_class) {
    return account_class == costs_class || account_class == revenues_class;
}
/// The same for an analytic account of the firm's width.
bool is_result_account(const Firm& firm, int account);

}
