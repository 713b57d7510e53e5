#pragma once

#include "platform/base/value.h"

#include <cstdint>
#include <string_view>

namespace vorn {

/// The type letters of a table's header.
enum class FieldType : char {
    Text = 'C',
    Number = 'N',
    Logical = 'L',
    Date = 'D',
    DateTime = 'T',
    Memo = 'M',
    Integer = 'I',
    // Only in the tables of other programs.
    Float = 'F',
    Double = 'B',
    Currency = 'Y',
};

/// Folds a field name, without regard to case, into the number under which a Schema finds it.
constexpr std::uint64_t field_key(std::string_view name) {
    std::uint64_t key = 0xcbf29ce484222325; // FNV-1a
    for (const char letter : name)
        key = (key ^ static_cast<unsigned char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter)) *
              0x100000001b3;
    return key;
}

/// A declared field, whatever its type. It finds its column by name, so it serves every row that has such a column.
struct AnyField {
    constexpr AnyField(const char* name, FieldType type, int width, int decimals = 0)
        : name(name), key(field_key(name)), type(type), width(width), decimals(decimals) {}

    const char* name;
    std::uint64_t key;
    FieldType type;
    int width;
    int decimals;
};

/// A declared field whose values are of type T: QString, Decimal, int, qint64, bool, Date or DateTime.
template <class T>
struct Field : AnyField {
    using Type = T;
    using AnyField::AnyField;
};

/// The makers of fields. In rows computed in memory a width only tells grids and exports how much room to give.
namespace fields {

constexpr Field<QString> text(const char* name, int width) {
    return {name, FieldType::Text, width};
}
constexpr Field<QString> memo(const char* name) {
    return {name, FieldType::Memo, 4};
}
/// A number that takes part in money arithmetic: amounts, rates, quantities and percentages, also without decimals.
constexpr Field<Decimal> decimal(const char* name, int width = 16, int decimals = 2) {
    return {name, FieldType::Number, width, decimals};
}
/// A whole number of up to nine digits: accounts, periods, codes and counters.
constexpr Field<int> number(const char* name, int width) {
    return {name, FieldType::Number, width};
}
/// A whole number of ten digits or more, such as a variable symbol.
constexpr Field<qint64> long_number(const char* name, int width) {
    return {name, FieldType::Number, width};
}
constexpr Field<int> integer(const char* name) {
    return {name, FieldType::Integer, 4};
}
constexpr Field<bool> logical(const char* name) {
    return {name, FieldType::Logical, 1};
}
constexpr Field<Date> date(const char* name) {
    return {name, FieldType::Date, 8};
}
constexpr Field<DateTime> date_time(const char* name) {
    return {name, FieldType::DateTime, 8};
}

}
}
