/*
 * Converts between an item line, where a deduction is negative, and the positive amounts shown to
 * the user: of reads a line, recompute follows a change of rate or total, and apply writes the
 * result back.
 */
#include "issuing/advance_deduction.h"

#include "issuing/item_lines.h"

namespace vorn {

using namespace ZBOZI;

AdvanceDeduction AdvanceDeduction::of(const Row& line, const PricingRules& rules) {
    AdvanceDeduction deduction;
    const Decimal rate = line[ZSAZ];
    const Decimal price = line[ZCEN];
    if (is_advance_line(line)) {
        deduction.with_vat = -line[ZCASTKA];
        deduction.without_vat = -line[ZCASTKAB];
    } else {
        // Amounts already on the line win over the price, which is used only while they are zero.
        if (!line[ZCASTKA].is_zero()) {
            deduction.with_vat = line[ZCASTKA];
            deduction.without_vat = line[ZCASTKAB];
        } else if (rules.prices_with_vat) {
            deduction.with_vat = price;
            // A price of 1210 at rate 21 gives 1000 without VAT.
            deduction.without_vat = mul_div(price, 100, 100 + rate, 2);
        } else {
            deduction.with_vat = mul_div(price, 100 + rate, 100, 2);
            deduction.without_vat = price;
        }
        // A line that was already negative is turned, so -1210 is proposed as 1210.
        if (price <= 0) {
            deduction.with_vat = -deduction.with_vat;
            deduction.without_vat = -deduction.without_vat;
        }
    }
    deduction.vat = deduction.with_vat - deduction.without_vat;
    deduction.rate = rate;
    deduction.text = line[ZNAZ];
    return deduction;
}

void AdvanceDeduction::recompute() {
    constexpr int coefficient_decimals = 4;
    // At rate 12 the coefficient is 0.1071, so 1120 gives VAT 119.95 and 1000.05 without it, not
    // an even 120 and 1000.
    const Decimal coefficient = divide(rate, 100 + rate, coefficient_decimals);
    vat = (with_vat * coefficient).rounded(2);
    without_vat = with_vat - vat;
}

void AdvanceDeduction::apply(Row& line, const PricingRules& rules) const {
    line.set(ZNAZ, text);
    if (!is_deduction) {
        line.set(ZALOHA, "").set(CHK_ZALOHA, false);
        // Must precede the VAT below, which is derived from the recomputed amounts.
        vorn::recompute_line(line, rules);
        const Decimal value = line_value(line);
        if (rules.reverse_charge)
            line.set(ZDAN, 0);
        else if (rules.prices_with_vat)
            line.set(ZDAN, mul_div(value, line[ZSAZ], 100 + line[ZSAZ], 2)).set(ZCASTKAB, value - line[ZDAN]);
        else
            line.set(ZDAN, line[ZCASTKA] - line[ZCASTKAB]);
        return;
    }
    // The amounts are written directly, with quantity 0; only the price depends on the pricing
    // mode.
    line.set(ZALOHA, "Z")
        .set(CHK_ZALOHA, true)
        .set(ZSAZ, rate)
        .set(ZMNO, 0)
        .set(ZCEN, rules.prices_with_vat ? -with_vat : -without_vat)
        .set(ZCASTKA, -with_vat)
        .set(ZCASTKAB, -without_vat)
        .set(ZDAN, -vat);
}

}
