#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <optional>
#include <string_view>

namespace vorn {

/// The integer types that count something: not bool, not char.
template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

/// An exact decimal number of up to 38 digits: every amount, rate and quantity.
///
/// Sums and products are exact and throw an Error when they do not fit. Division must say where it rounds, so there is
/// no operator for it. Rounding is half away from zero. A number remembers its decimals, yet 1.50 equals 1.5.
class Decimal {
public:
    using Units = __int128;
    static constexpr int max_decimals = 36;

    constexpr Decimal() = default;
    template <WholeNumber T>
    constexpr Decimal(T whole) : units_(whole) {}
    template <std::floating_point T>
    Decimal(T) = delete;

    /// `from_units(1250, 2)` is 12.50.
    static constexpr Decimal from_units(Units units, int decimals) {
        Decimal number;
        number.units_ = units;
        number.decimals_ = decimals;
        return number;
    }
    /// Strict: blanks, a sign, digits with one point or comma, blanks. Only blanks give zero. See also text.h.
    static std::optional<Decimal> parse(std::string_view bytes);
    /// For the binary numbers in other programs' files.
    static Decimal from_double(double number, int decimals);

    constexpr Units units() const { return units_; }
    constexpr int decimals() const { return decimals_; }
    constexpr bool is_zero() const { return units_ == 0; }
    constexpr int sign() const { return (units_ > 0) - (units_ < 0); }
    constexpr Decimal abs() const { return units_ < 0 ? -*this : *this; }

    /// The result has exactly that many decimals; -3 rounds to thousands.
    Decimal rounded(int decimals = 0) const;
    /// Towards zero.
    Decimal truncated(int decimals = 0) const;
    Decimal floor(int decimals = 0) const;
    Decimal ceiling(int decimals = 0) const;
    /// The same number without trailing zero decimals.
    Decimal normalized() const;

    /// The whole part; throws when it does not fit.
    int to_int() const;
    qint64 to_int64() const;
    /// For drawing and for spreadsheet cells only.
    double to_double() const;
    /// "-1234.50": the number's own decimals, no grouping.
    std::string to_bytes(char point = '.') const;
    /// "-1234.50", for files.
    QString to_string() const;
    /// "-1234,50", for people.
    QString to_text() const;

    constexpr Decimal operator-() const { return from_units(-units_, decimals_); }
    Decimal& operator+=(const Decimal& other) {
        Units sum;
        if (decimals_ != other.decimals_ || __builtin_add_overflow(units_, other.units_, &sum))
            return add_aligned(other);
        units_ = sum;
        return *this;
    }
    Decimal& operator-=(const Decimal& other) { return *this += -other; }
    Decimal& operator*=(const Decimal& other);
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.compare(b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return a.compare(b) <=> 0; }

private:
    Decimal& add_aligned(const Decimal& other);
    int compare(const Decimal& other) const;

    Units units_ = 0;
    int decimals_ = 0;
};

/// a / b, rounded to that many decimals. Throws when b is zero.
Decimal divide(const Decimal& a, const Decimal& b, int decimals);
/// a × b / c, rounded once.
Decimal mul_div(const Decimal& a, const Decimal& b, const Decimal& c, int decimals);
/// What is left of a after taking out whole multiples of b; it has the sign of b.
Decimal modulo(const Decimal& a, const Decimal& b);

/// 0.045_d, 1'000.50_d
consteval Decimal operator""_d(const char* digits) {
    Decimal::Units units = 0;
    int decimals = 0;
    for (bool behind_point = false; *digits; ++digits) {
        if (*digits == '.') {
            behind_point = true;
        } else if (*digits >= '0' && *digits <= '9') {
            units = units * 10 + (*digits - '0');
            decimals += behind_point;
        } else if (*digits != '\'') {
            throw "not a plain decimal number";
        }
    }
    return Decimal::from_units(units, decimals);
}

}
