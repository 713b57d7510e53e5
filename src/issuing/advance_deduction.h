#pragma once

#include "platform/base/decimal.h"
#include "platform/xbase/row.h"

namespace vorn {

struct PricingRules;

/// An advance already invoiced, deducted on an item line: its amounts as positive numbers.
struct AdvanceDeduction {
    bool is_deduction = true;
    Decimal with_vat;
    Decimal rate;
    Decimal without_vat;
    Decimal vat;
    QString text;

    /// The amounts of a line, as the advance dialog proposes them.
    static AdvanceDeduction of(const Row& line, const PricingRules& rules);
    /// The VAT by the coefficient rate / (100 + rate) in four decimals, and the amount without it.
    void recompute();
    /// Makes the line a deduction with negative amounts, or an ordinary line again.
    void apply(Row& line, const PricingRules& rules) const;
};

}
