/*
 * Pins down the exact decimal arithmetic: results are compared as text, so the number of places
 * counts as well as the value. Where an exact result cannot be given, an error is expected instead
 * of a rounded one.
 */
#include "platform/base/decimal.h"
#include "platform/base/error.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

// A double may enter only through from_double, where the caller states the places.
static_assert(!std::is_constructible_v<Decimal, double> && !std::is_constructible_v<Value, double>);

TEST(Decimal, SumsAndProductsAreExact) {
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ((1'000 - 0.005_d).to_text(), "999,995");
    EXPECT_EQ((99'999'999'999.99_d * 99'999.999_d).to_string(), "9999999899999000.00001");
    EXPECT_EQ(1.50_d, 1.5_d);
    EXPECT_LT(-2, -1.999_d);
    EXPECT_GT(100000000000000000000000000000000000_d, 0.000000001_d);
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    // Halves go away from zero on both sides, and negative places round to tens or thousands:
    // -1500 at -3 gives -2000. The double 1.005 lies slightly below its written value and must
    // still give 1.01. A modulo of a negative number comes out positive, -1 modulo 97 being 96.
    const std::pair<Decimal, const char*> cases[] = {
        {(2.675_d).rounded(2), "2.68"},
        {(-2.675_d).rounded(2), "-2.68"},
        {(-0.004_d).rounded(2), "0.00"},
        {Decimal(7).rounded(2), "7.00"},
        {Decimal(-1500).rounded(-3), "-2000"},
        {(1499.99_d).rounded(-3), "1000"},
        {(-1.99_d).truncated(), "-1"},
        {(-1.01_d).floor(), "-2"},
        {(1.01_d).floor(), "1"},
        {(1.01_d).ceiling(), "2"},
        {(-1.99_d).ceiling(1), "-1.9"},
        {Decimal::from_double(1.005, 2), "1.01"},
        {divide(2, 3, 4), "0.6667"},
        {divide(1, -8, 2), "-0.13"},
        {divide(0.005_d, 1, 2), "0.01"},
        {divide(25'000, 10, -3), "3000"},
        {mul_div(1000, 21, 121, 2), "173.55"},
        {modulo(-1, 97), "96"},
        {modulo(7.5_d, 2), "1.5"},
    };
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(number.to_string(), expected);
}

TEST(Decimal, NeverGivesWrongDigits) {
    const Decimal huge = 100000000000000000000000000000000000_d;
    EXPECT_THROW(huge * huge, Error);
    // The sum would need every digit from the huge number down to the sixth decimal place.
    EXPECT_THROW(huge + 0.000001_d, Error);
    EXPECT_THROW(Decimal(3'000'000'000).to_int(), Error);
    EXPECT_THROW(divide(1, 0.00_d, 2), Error);
    EXPECT_THROW(Decimal::from_double(std::nan(""), 2), Error);
}

TEST(Decimal, ParsesOnlyWholeNumbers) {
    EXPECT_EQ(Decimal::parse("   -12.50 ").value().to_string(), "-12.50");
    EXPECT_EQ(Decimal::parse("-,5"), -0.5_d);
    EXPECT_EQ(Decimal::parse("    "), 0);
    // None may be read up to the first bad character, so "1 2" is not 1.
    for (const char* bytes : {"*****", "1 2", "1.2.3", "-", "1e5", "1234567890123456789012345678901234567890"})
        EXPECT_FALSE(Decimal::parse(bytes)) << bytes;
}

}
}
