#pragma once

/// The side on which an account counts as positive in a statement, as the account tables store it.
namespace vorn::statement_side {

inline constexpr const char* debit = "M";
inline constexpr const char* credit = "D";

/// Costs count on the debit side and revenues on the credit side; the transfer accounts the other way round.
constexpr const char* in_profit_and_loss(int synthetic_account) {
    const bool is_revenue = synthetic_account >= 600;
    const bool is_transfer =
        synthetic_account == 597 || synthetic_account == 598 || (synthetic_account >= 697 && synthetic_account <= 699);
    return is_revenue != is_transfer ? credit : debit;
}

}
