/*
 * Checks the basic value types: dates, values that convert and compare across kinds, pictures that
 * set a value as text, and the lenient readers that take numbers and dates out of typed text. Most
 * cases are tables of input and expected result, with the input repeated in the failure message.
 * Shown text uses a decimal comma and day-first dates, while a picture itself is written with a
 * decimal point.
 */
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(Date, KnowsTheCalendarAndTheEmptyDate) {
    EXPECT_EQ(Date(2014, 1, 1).julian_day(), 2'456'659);
    EXPECT_TRUE(Date(2014, 2, 29).is_empty());
    // The day is cut back to the length of the target month: 31 January plus one month gives 29
    // February in 2012, not a day in March.
    EXPECT_EQ(Date(2012, 1, 31).add_months(1), Date(2012, 2, 29));
    EXPECT_EQ(Date(2014, 3, 1) - Date(2014, 2, 10).last_of_month(), 1);
    EXPECT_LT(Date(), Date(1, 1, 1));
    // Arithmetic on the empty date leaves it empty, so a missing date cannot turn into a real one.
    EXPECT_TRUE((Date() + 14).is_empty());
    EXPECT_EQ(Date::from_digits("20141231").to_text(), "31.12.2014");
    EXPECT_EQ(Date(2014, 3, 5).to_text(), "05.03.2014");
    EXPECT_EQ(Date(987, 10, 1).to_text(), "01.10.0987");
    EXPECT_EQ(DateTime(Date(2014, 1, 1)).add_seconds(-1).to_text(), "31.12.2013 23:59:59");
}

TEST(Value, ConvertsAndCompares) {
    EXPECT_EQ(Value(" 12,5 Kč").to_decimal(), 12.5_d);
    EXPECT_EQ(Value("1.2.2014 8:05").to_date_time(), DateTime(Date(2014, 2, 1), 8, 5));
    EXPECT_TRUE(Value(".T.").to_bool());
    EXPECT_TRUE(Value(" \t").is_blank() && Value(0).is_blank() && Value(Date()).is_blank() && Value(false).is_blank());
    EXPECT_EQ(Value("A  "), Value("A"));
    // Text and number stay unequal even when they read alike; trailing spaces of a text, by
    // contrast, do not count.
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_LT(Value(9), Value(10.5_d));
    EXPECT_LT(Value(Date(2014, 1, 1)), Value(DateTime(Date(2014, 1, 1), 1)));
}

TEST(Picture, ShowsValues) {
    // A mask gives the least width, not a limit: 12345 under 999 keeps its five digits, and
    // -12345678 goes on grouping beyond its mask. Halves round away from zero, 1234.565 to 1
    // 234,57, and -0.001 loses its sign once it rounds to zero.
    const std::tuple<Value, const char*, const char*> cases[] = {
        {1234.565_d, "999 999.99", "  1 234,57"},
        {-123, "999 999.99", "   -123,00"},
        {-0.5_d, "999.99", " -0,50"},
        {-0.001_d, "9.99", "0,00"},
        {1234567, "99,999,999.99", " 1.234.567,00"},
        {-12345678, "9 999.99", "-12 345 678,00"},
        {12345, "999", "12345"},
        {201401, "9999/99", "2014/01"},
        {0, "9999/99", "       "},
        {1100, "@L 999/99", "011/00"},
        {-5, "@L 999", "-05"},
        {0, "@Z 999.99", "      "},
        {42, "@B 9999", "42  "},
        {"kč", "!!!", "KČ "},
        {"12345", "@R 999 99", "123 45"},
        {"abc", "@!", "ABC"},
        {Date(2014, 3, 5), "99.99.9999", "05.03.2014"},
    };
    for (const auto& [value, picture, expected] : cases)
        EXPECT_EQ(format(value, picture), expected) << picture;
    EXPECT_EQ(format_amount(-1234567.5_d), "-1 234 567,50");
    // An amount in a sentence reads as its mask shows it, trimmed.
    for (const Decimal amount : {0_d, -0.004_d, 5_d, -7.5_d, 123_d, -123.456_d, 1000_d, -99999.995_d, 123456_d,
                                 1234567.891_d, -12345678901234.5_d})
        for (const int decimals : {0, 1, 2, 3})
            EXPECT_EQ(format_amount(amount, decimals),
                      format(amount, "@T 9 999" + (decimals > 0 ? '.' + QString(decimals, '9') : QString())))
                << amount.to_string().toStdString() << " " << decimals;
    // The width counts the point and the decimals but not the group spaces: 10 is seven digits,
    // the point and two decimals.
    EXPECT_EQ(number_picture(10, 2, true), "9 999 999.99");
    EXPECT_EQ(number_picture(5, 0), "99999");
}

TEST(Text, ReadsNumbersAndDatesLeniently) {
    // Reading stops at the first character that cannot continue the number, so "1 000" is 1 and
    // "x1" is 0.
    const std::pair<const char*, Decimal> numbers[] = {
        {"  -12.5x", -12.5_d}, {"+ 7", 7}, {"1 000", 1}, {"x1", 0}, {"-", 0}, {",5", 0.5_d}};
    for (const auto& [text, expected] : numbers)
        EXPECT_EQ(number_from_text(text), expected) << text;
    for (const char* text : {"5.3.2014", " 05/03/14", "050314", "05032014", "2014-03-05", "5. 3. 2014 10:00"})
        EXPECT_EQ(date_from_text(text), Date(2014, 3, 5)) << text;
    EXPECT_EQ(date_from_text("1.1.99").year(), 1999);
    // An unfilled mask, a day that does not exist, a missing year and a three-digit year all give
    // the empty date instead of a guess.
    for (const char* text : {"", "  .  .    ", "31.2.2014", "5.3", "1.1.201"})
        EXPECT_TRUE(date_from_text(text).is_empty()) << text;
}

}
}
