#include "platform/base/decimal.h"

#include "platform/base/error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace vorn {
namespace {

using Units = Decimal::Units;

constexpr int max_digits = 38;
constexpr auto powers_of_ten = [] {
    std::array<Units, max_digits + 1> powers{1};
    for (int exponent = 1; exponent <= max_digits; ++exponent)
        powers[exponent] = powers[exponent - 1] * 10;
    return powers;
}();

[[noreturn]] void overflow() {
    throw Error("Číslo je příliš velké.");
}

Units magnitude(Units units) {
    return units < 0 ? -units : units;
}

std::optional<Units> try_shifted(Units units, int digits) {
    Units result = 0;
    if (units != 0 && (digits > max_digits || __builtin_mul_overflow(units, powers_of_ten[digits], &result)))
        return std::nullopt;
    return result;
}

Units shifted(Units units, int digits) {
    const auto result = try_shifted(units, digits);
    if (!result)
        overflow();
    return *result;
}

enum class Rounding { HalfAway, TowardsZero, Down, Up };

Units quotient(Units dividend, Units divisor, Rounding rounding) {
    const Units whole = dividend / divisor;
    const Units rest = magnitude(dividend % divisor);
    const int away = (dividend < 0) == (divisor < 0) ? 1 : -1;
    const bool moves = rounding == Rounding::HalfAway
                           ? rest >= magnitude(divisor) - rest
                           : rest != 0 && rounding == (away > 0 ? Rounding::Up : Rounding::Down);
    return moves ? whole + away : whole;
}

/// A count of tens or thousands becomes a number without decimals.
Decimal with_decimals(Units units, int decimals) {
    return decimals < 0 ? Decimal::from_units(shifted(units, -decimals), 0) : Decimal::from_units(units, decimals);
}

Decimal rescaled(const Decimal& number, int decimals, Rounding rounding) {
    const int dropped = number.decimals() - decimals;
    if (decimals > Decimal::max_decimals || dropped > max_digits)
        overflow();
    return with_decimals(dropped <= 0 ? shifted(number.units(), -dropped)
                                      : quotient(number.units(), powers_of_ten[dropped], rounding),
                         decimals);
}

std::optional<Decimal> try_product(const Decimal& a, const Decimal& b) {
    Units units;
    if (a.decimals() + b.decimals() > Decimal::max_decimals || __builtin_mul_overflow(a.units(), b.units(), &units))
        return std::nullopt;
    return Decimal::from_units(units, a.decimals() + b.decimals());
}

template <class T>
T whole_part(const Decimal& number) {
    const Units whole = number.decimals() == 0 ? number.units() : number.units() / powers_of_ten[number.decimals()];
    if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max())
        overflow();
    return static_cast<T>(whole);
}

}

std::optional<Decimal> Decimal::parse(std::string_view bytes) {
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    while (at != end && *at == ' ')
        ++at;
    while (at != end && end[-1] == ' ')
        --end;
    if (at == end)
        return Decimal();

    const bool negative = *at == '-';
    at += negative || *at == '+';
    Units units = 0;
    int digits = 0;
    const char* point = nullptr;
    for (; at != end; ++at) {
        if (*at >= '0' && *at <= '9') {
            if (++digits > max_decimals)
                return std::nullopt;
            units = units * 10 + (*at - '0');
        } else if ((*at == '.' || *at == ',') && !point) {
            point = at;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    return from_units(negative ? -units : units, point ? static_cast<int>(end - point - 1) : 0);
}

Decimal Decimal::from_double(double number, int decimals) {
    // Going through the shortest text that names the double makes 1.005 round as it was typed.
    constexpr int longest = 400;
    char text[longest];
    const char* end = std::to_chars(text, text + longest, number, std::chars_format::fixed).ptr;
    const std::string_view digits(text, end);
    const auto point = digits.find('.');
    const auto parsed = parse(point == digits.npos ? digits : digits.substr(0, point + std::max(decimals, 0) + 2));
    if (!parsed)
        overflow();
    return parsed->rounded(decimals);
}

Decimal Decimal::rounded(int decimals) const {
    return decimals == decimals_ ? *this : rescaled(*this, decimals, Rounding::HalfAway);
}

Decimal Decimal::truncated(int decimals) const {
    return rescaled(*this, decimals, Rounding::TowardsZero);
}

Decimal Decimal::floor(int decimals) const {
    return rescaled(*this, decimals, Rounding::Down);
}

Decimal Decimal::ceiling(int decimals) const {
    return rescaled(*this, decimals, Rounding::Up);
}

Decimal Decimal::normalized() const {
    Decimal number = *this;
    for (; number.decimals_ > 0 && number.units_ % 10 == 0; --number.decimals_)
        number.units_ /= 10;
    return number;
}

int Decimal::to_int() const {
    return whole_part<int>(*this);
}

qint64 Decimal::to_int64() const {
    return whole_part<qint64>(*this);
}

double Decimal::to_double() const {
    return static_cast<double>(units_) / static_cast<double>(powers_of_ten[decimals_]);
}

std::string Decimal::to_bytes(char point) const {
    std::array<char, max_digits + 4> text;
    char* const end = text.data() + text.size();
    char* at = end;
    Units rest = magnitude(units_);
    for (int written = 0; rest != 0 || written <= decimals_; ++written) {
        if (written == decimals_ && written > 0)
            *--at = point;
        // Dividing 64 bits is many times faster, and nearly every number fits.
        const Units tens = rest >> 64 ? rest / 10 : static_cast<quint64>(rest) / 10;
        *--at = static_cast<char>('0' + (rest - tens * 10));
        rest = tens;
    }
    if (units_ < 0)
        *--at = '-';
    return {at, end};
}

QString Decimal::to_string() const {
    return QString::fromStdString(to_bytes('.'));
}

QString Decimal::to_text() const {
    return QString::fromStdString(to_bytes(','));
}

Decimal& Decimal::add_aligned(const Decimal& other) {
    const int decimals = std::max(decimals_, other.decimals_);
    Units sum;
    if (__builtin_add_overflow(shifted(units_, decimals - decimals_), shifted(other.units_, decimals - other.decimals_),
                               &sum))
        overflow();
    return *this = from_units(sum, decimals);
}

Decimal& Decimal::operator*=(const Decimal& other) {
    auto product = try_product(*this, other);
    if (!product)
        product = try_product(normalized(), other.normalized());
    if (!product)
        overflow();
    return *this = *product;
}

int Decimal::compare(const Decimal& other) const {
    if (decimals_ == other.decimals_)
        return (units_ > other.units_) - (units_ < other.units_);
    if (decimals_ > other.decimals_)
        return -other.compare(*this);
    const auto aligned = try_shifted(units_, other.decimals_ - decimals_);
    return aligned ? (*aligned > other.units_) - (*aligned < other.units_) : sign();
}

Decimal divide(const Decimal& a, const Decimal& b, int decimals) {
    if (b.is_zero())
        throw Error("Dělení nulou.");
    if (decimals > Decimal::max_decimals)
        overflow();
    const Decimal dividend = a.normalized();
    const Decimal divisor = b.normalized();
    const int shift = decimals + divisor.decimals() - dividend.decimals();
    return with_decimals(quotient(shifted(dividend.units(), std::max(shift, 0)),
                                  shifted(divisor.units(), std::max(-shift, 0)), Rounding::HalfAway),
                         decimals);
}

Decimal mul_div(const Decimal& a, const Decimal& b, const Decimal& c, int decimals) {
    return divide(a * b, c, decimals);
}

Decimal modulo(const Decimal& a, const Decimal& b) {
    const Decimal rest = a - divide(a, b, 0) * b;
    return rest.sign() == -b.sign() ? rest + b : rest;
}

}
