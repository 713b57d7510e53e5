/*
 * Computes VAT from a base or out of a gross amount, rounding to hellers or up to tenths of a
 * crown as the firm has set.
 */
#include "posting/vat_rates.h"

#include "dictionary/dod.h"
#include "frame/kh.h"
#include "posting/currency.h"

namespace vorn {
namespace {

/// `tax / divisor`, rounded up to a tenth of a crown unless it exceeds one by less than half a heller.
Decimal up_to_tenths(const Decimal& tax, const Decimal& divisor) {
    // The addition comes before the one rounding: 12.31 becomes 12.355 and gives 12.4, while
    // 12.304 becomes 12.349 and gives 12.3.
    return divide(tax + 0.045_d * divisor, divisor, 1);
}

}

QString tx_sazba(const Decimal& rate) {
    return rate.rounded(2).normalized().to_text();
}

VatRates VatRates::of_firm(Kh& kh) {
    // The values go in by position, so they must follow the order of the fields in VatRates.
    return {kh.firm().cfsd1, kh.firm().cfsd2, kh.dod()[DOD::ZAOKR_DPH]};
}

Decimal VatRates::vat_on(const Decimal& base, VatRate rate) const {
    return round_up_to_tenths ? up_to_tenths(base * percent(rate), 100)
                              : mul_div(base, percent(rate), 100, heller_decimals);
}

VatRates::Split VatRates::split(const Decimal& gross, VatRate rate) const {
    if (round_up_to_tenths) {
        // The tax is rounded first and the base takes the rest, so both add up to the gross: 100
        // at 21 % gives 17.4 and 82.6.
        const Decimal vat = up_to_tenths(gross * percent(rate), 100 + percent(rate));
        return {gross - vat, vat};
    }
    const Decimal base = mul_div(gross, 100, 100 + percent(rate), heller_decimals);
    return {base, vat_on(base, rate)};
}

QString VatRates::names(const Decimal& at_reduced, const Decimal& at_basic, const QString& separator) const {
    QStringList named;
    if (at_reduced != 0)
        named << tx_sazba(reduced);
    if (at_basic != 0)
        named << tx_sazba(basic);
    return named.join(separator);
}

}
