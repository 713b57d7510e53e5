/*
 * Tells GoogleTest how to print the program's values. It finds each overload by the argument's
 * namespace, so those for Qt types stand outside vorn and the others inside.
 */
#pragma once

#include "platform/base/value.h"

#include <ostream>

// Readable values in the messages of failed tests.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
// The percent sign is not among the characters left as they are, so a literal one prints as %25
// and cannot be confused with an encoded byte.
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[]").toStdString() << '"';
}

namespace vorn {

inline void PrintTo(const Decimal& number, std::ostream* out) {
    *out << number.to_bytes();
}
inline void PrintTo(const Date& date, std::ostream* out) {
    *out << '{' << date.to_text().toStdString() << '}';
}
inline void PrintTo(const DateTime& moment, std::ostream* out) {
    *out << '{' << moment.to_text().toStdString() << '}';
}
// Quotes mark a text and braces anything else, which tells the text "5" from the number {5}.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.is_text() ? '"' + value.to_text() + '"' : '{' + value.to_text() + '}').toStdString();
}

}
