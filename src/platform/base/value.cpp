/*
 * Reads a Value of one type as another and orders two Values. Each conversion has a fallback, such
 * as 0 from to_decimal or an empty text from to_text, so callers need not check the type first.
 * to_date reaches texts through to_date_time, and is_blank and to_bool build on the other
 * conversions.
 */
#include "platform/base/value.h"

#include "platform/base/collation.h"
#include "platform/base/text.h"

#include <QRegularExpression>

namespace vorn {
namespace {

DateTime date_time_from_text(const QString& text) {
    static const QRegularExpression closing_time(R"([ T]+(\d{1,2}):(\d\d)(?::(\d\d))?\s*$)");
    const auto time = closing_time.match(text);
    // Without a closing time capturedStart is -1, for which QString::left gives the whole text,
    // and the empty captures become 0: "31.01.2014" is midnight of that day.
    return DateTime(date_from_text(text.left(time.capturedStart())), time.captured(1).toInt(), time.captured(2).toInt(),
                    time.captured(3).toInt());
}

template <class T>
int ordered(const T& a, const T& b) {
    const auto order = a <=> b;
    return (order > 0) - (order < 0);
}

}

bool Value::is_blank() const {
    if (is_text())
        return vorn::is_blank(std::get<QString>(held_));
    // Dates need their own test: to_bool goes through to_decimal, which gives 0 for every date.
    if (is_date() || is_date_time())
        return to_date().is_empty();
    return !to_bool();
}

QString Value::to_text() const {
    switch (type()) {
    case Type::Empty:
        break;
    case Type::Logical:
        return std::get<bool>(held_) ? "Ano" : "Ne";
    case Type::Number:
        return std::get<Decimal>(held_).to_text();
    case Type::Text:
        return std::get<QString>(held_);
    case Type::Date:
        return std::get<Date>(held_).to_text();
    case Type::DateTime:
        return std::get<DateTime>(held_).to_text();
    }
    return {};
}

Decimal Value::to_decimal() const {
    if (const auto* number = std::get_if<Decimal>(&held_))
        return *number;
    if (is_text())
        return number_from_text(std::get<QString>(held_));
    return is_logical() && std::get<bool>(held_) ? 1 : 0;
}

Date Value::to_date() const {
    return is_date() ? std::get<Date>(held_) : to_date_time().date();
}

DateTime Value::to_date_time() const {
    if (is_date_time())
        return std::get<DateTime>(held_);
    if (is_date())
        return DateTime(std::get<Date>(held_));
    return is_text() ? date_time_from_text(std::get<QString>(held_)) : DateTime();
}

bool Value::to_bool() const {
    if (!is_text())
        return !to_decimal().is_zero();
    // Points are dropped first, so ".T." counts as true, as "Ano" does.
    const QString text = to_text().remove(u'.').trimmed();
    return !text.isEmpty() && QStringView(u"TYA").contains(text[0], Qt::CaseInsensitive);
}

Value Value::converted(Type wanted) const {
    switch (wanted) {
    case Type::Empty:
        break;
    case Type::Logical:
        return to_bool();
    case Type::Number:
        return to_decimal();
    case Type::Text:
        return to_text();
    case Type::Date:
        return to_date();
    case Type::DateTime:
        return to_date_time();
    }
    return {};
}

int Value::compare(const Value& other) const {
    // Relies on Date and DateTime standing last in Type.
    if (type() >= Type::Date && other.type() >= Type::Date)
        return ordered(to_date_time(), other.to_date_time());
    // Unlike types are not converted: the number 5 sorts before the text "5" and never equals it.
    if (type() != other.type())
        return ordered(type(), other.type());
    if (is_text())
        return collation::compare(std::get<QString>(held_), std::get<QString>(other.held_));
    // Logical values compare as 0 and 1, and two empty Values are equal as 0 and 0.
    return ordered(to_decimal(), other.to_decimal());
}

}
