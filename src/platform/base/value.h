#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <variant>

namespace vorn {

/// What a field, a box or an expression holds when its type is known only at run time.
class Value {
public:
    enum class Type { Empty, Logical, Number, Text, Date, DateTime };

    Value() = default;
    template <std::same_as<bool> T>
    Value(T logical) : held_(logical) {}
    template <WholeNumber T>
    Value(T whole) : held_(Decimal(whole)) {}
    Value(const Decimal& number) : held_(number) {}
    Value(QString text) : held_(std::move(text)) {}
    Value(const char* text) : held_(QString::fromUtf8(text)) {}
    Value(Date date) : held_(date) {}
    Value(DateTime moment) : held_(moment) {}

    Type type() const { return static_cast<Type>(held_.index()); }
    /// Holds nothing at all; see also is_blank.
    bool is_empty() const { return type() == Type::Empty; }
    bool is_logical() const { return type() == Type::Logical; }
    bool is_number() const { return type() == Type::Number; }
    bool is_text() const { return type() == Type::Text; }
    bool is_date() const { return type() == Type::Date; }
    bool is_date_time() const { return type() == Type::DateTime; }
    /// Nothing, false, zero, only white space or the empty date.
    bool is_blank() const;

    // Lenient conversions: what makes no sense gives the blank value of the type.
    /// A text as it is, "-12,50", "31.01.2014", "Ano" or "Ne".
    QString to_text() const;
    Decimal to_decimal() const;
    int to_int() const { return to_decimal().to_int(); }
    qint64 to_int64() const { return to_decimal().to_int64(); }
    Date to_date() const;
    DateTime to_date_time() const;
    /// A number other than zero; a text that begins with T, Y or A.
    bool to_bool() const;
    Value converted(Type type) const;

    /// The conversion to one of QString, Decimal, int, qint64, bool, Date and DateTime.
    template <class T>
    T to() const {
        if constexpr (std::same_as<T, QString>)
            return to_text();
        else if constexpr (std::same_as<T, Decimal>)
            return to_decimal();
        else if constexpr (std::same_as<T, int>)
            return to_int();
        else if constexpr (std::same_as<T, qint64>)
            return to_int64();
        else if constexpr (std::same_as<T, bool>)
            return to_bool();
        else if constexpr (std::same_as<T, Date>)
            return to_date();
        else
            return to_date_time();
    }

    /// Negative, zero or positive. Texts compare by the Czech collation without their trailing blanks, a date with a
    /// moment as its midnight, and other unlike types in the order of Type.
    int compare(const Value& other) const;
    bool operator==(const Value& other) const { return compare(other) == 0; }
    std::weak_ordering operator<=>(const Value& other) const { return compare(other) <=> 0; }

private:
    std::variant<std::monostate, bool, Decimal, QString, Date, DateTime> held_;
};

inline int compare(const Value& a, const Value& b) {
    return a.compare(b);
}

}
