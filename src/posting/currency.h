#pragma once

#include "platform/base/decimal.h"

namespace vorn {

class Kh;

/// The currency code of a domestic document.
inline constexpr auto crown_currency = "Kč";
inline constexpr int heller_decimals = 2;

/// One sum of money in crowns and in the document's own currency. For a domestic document the two are equal.
struct Amounts {
    Decimal crowns;
    Decimal currency;

    static Amounts domestic(const Decimal& crowns) { return {crowns, crowns}; }

    bool is_zero() const { return crowns.is_zero() && currency.is_zero(); }
    /// The part that has the given currency amount, valued in crowns like the whole.
    Amounts part(const Decimal& currency_part) const;

    Amounts operator-() const { return {-crowns, -currency}; }
    Amounts operator+(const Amounts& other) const { return {crowns + other.crowns, currency + other.currency}; }
    Amounts operator-(const Amounts& other) const { return *this + -other; }
    Amounts& operator+=(const Amounts& other) { return *this = *this + other; }
    bool operator==(const Amounts&) const = default;
};

/// The register's rate of a currency; 1 for one that it lacks.
Decimal kurs_kc(Kh& kh, const QString& currency);

// These convert at the document's rate and round to hellers. The register gives only the unit that a rate is quoted
// for.
/// From the currency into crowns.
Decimal mena_kc(Kh& kh, const Decimal& amount, const QString& currency, const Decimal& rate);
/// From crowns into the currency; 0 at the rate 0.
Decimal kc_mena(Kh& kh, const Decimal& crowns, const QString& currency, const Decimal& rate);

}
