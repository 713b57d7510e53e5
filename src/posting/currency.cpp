/*
 * Converts between crowns and a currency and splits sums that are kept in both. A rate is the
 * price of as many units as the register quotes, so both directions go through `quoted_unit`,
 * which answers 1 for an unknown currency or a quantity of 0 and so can be divided by.
 */
#include "posting/currency.h"

#include "dictionary/meny.h"
#include "frame/kh.h"

namespace vorn {
namespace {

Decimal quoted_unit(Kh& kh, const QString& currency) {
    const auto registered = kh.table(MENY::table).find(MENY::MENA, currency);
    return registered && (*registered)[MENY::MNOZST] != 0 ? (*registered)[MENY::MNOZST] : 1;
}

}

Amounts Amounts::part(const Decimal& currency_part) const {
    // The whole is returned untouched, so paying it off leaves no heller from rounding.
    if (currency_part == currency)
        return *this;
    if (currency.is_zero()) // Nothing to take the proportion from.
        return {crowns, currency_part};
    // Of 100 in the currency worth 2500 crowns, a part of 30 is worth 750.
    return {mul_div(currency_part, crowns, currency, heller_decimals), currency_part};
}

Decimal kurs_kc(Kh& kh, const QString& currency) {
    const auto registered = kh.table(MENY::table).find(MENY::MENA, currency);
    return registered ? (*registered)[MENY::KURS] : 1;
}

Decimal mena_kc(Kh& kh, const Decimal& amount, const QString& currency, const Decimal& rate) {
    // At a rate of 20 for 100 units, 500 units make 100 crowns.
    return mul_div(amount, rate, quoted_unit(kh, currency), heller_decimals);
}

Decimal kc_mena(Kh& kh, const Decimal& crowns, const QString& currency, const Decimal& rate) {
    return rate.is_zero() ? 0 : mul_div(crowns, quoted_unit(kh, currency), rate, heller_decimals);
}

}
