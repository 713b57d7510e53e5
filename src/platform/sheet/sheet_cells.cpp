#include "platform/sheet/sheet_cells.h"

#include "platform/base/error.h"

#include <QDateTime>

#include <cmath>

namespace vorn::sheet_cells {

Shown shown_by_code(const QString& code) {
    QString letters;
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown or padded as it stands
        } else if (c == u'[') {
            const int end = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            if (!inside.isEmpty() && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's'))
                letters += inside[0];
            i = end < 0 ? int(code.size()) : end;
        } else if (c == u';') {
            break; // the first section decides
        } else {
            letters += c.toLower();
        }
    }
    const bool date = letters.contains(u'y') || letters.contains(u'd') ||
                      (letters.contains(u'm') && !letters.contains(u'h') && !letters.contains(u's'));
    const bool time = letters.contains(u'h') || letters.contains(u's');
    return date && time ? Shown::DateTime : date ? Shown::Date : time ? Shown::Time : Shown::Number;
}

Shown shown_by_builtin(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return Shown::Date;
    if (id == 22)
        return Shown::DateTime;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return Shown::Time;
    return Shown::Number;
}

QString cell_name(int row, int column) {
    QString letters;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters + QString::number(qint64{row} + 1);
}

void CellPlace::refuse(const QString& reason) const {
    throw FileError(path, "list „" + sheet + "“, buňka " + cell + ": " + reason);
}

Value number(double value, const CellPlace& place) {
    // Beyond this a number loses the decimals that amounts need.
    constexpr double largest = 1e27;
    if (!std::isfinite(value) || std::abs(value) >= largest)
        place.refuse("číslo je příliš velké nebo neplatné.");
    return Decimal::from_double(value, 9).normalized();
}

Value serial_date(double serial, Shown shown, bool from_1904, const CellPlace& place) {
    // The 31st of December 9999 in each system; the 1904 one begins 1462 days later.
    const double last_day = from_1904 ? 2'957'003 : 2'958'465;
    if (!std::isfinite(serial) || serial < 0 || serial >= last_day + 1)
        place.refuse("datum je mimo rozsah.");
    if (shown == Shown::Time)
        return {};
    const double days = std::floor(serial);
    // The 1900 system counts a 29th of February 1900 that never was.
    const Date base = from_1904 ? Date(1904, 1, 1) : serial < 60 ? Date(1899, 12, 31) : Date(1899, 12, 30);
    const Date day = base.add_days(int(days));
    if (shown == Shown::Date)
        return day;
    return DateTime::from_milliseconds(day, std::llround((serial - days) * 86'400) * 1000);
}

Value text_date(QStringView text, const CellPlace& place) {
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    const bool with_time = text.size() > 10;
    if (!day.isValid() || (with_time && !QDateTime::fromString(text, Qt::ISODateWithMs).isValid()))
        place.refuse("„" + text.left(40).toString() + "“ není datum.");
    return Date::from_qdate(day);
}

void Budget::refuse() const {
    throw FileError(path_, "by v paměti zabral víc, než může sešit rozumně mít.");
}

void SharedTexts::add(QString text) {
    budget_.take(text.size());
    if (text.size() > longest_pooled)
        made_.emplace(size(), std::move(text));
    else
        pooled_ += text;
    ends_.push_back(quint32(pooled_.size()));
}

std::optional<QString> SharedTexts::at(qsizetype index) {
    if (index < 0 || index >= size())
        return std::nullopt;
    const auto made = made_.find(index);
    if (made != made_.end())
        return made->second;
    const qsizetype begin = index == 0 ? 0 : ends_[index - 1];
    return made_.emplace(index, pooled_.sliced(begin, ends_[index] - begin)).first->second;
}

SheetRows blank_rows(int rows, int columns) {
    return SheetRows(size_t(std::max(rows, 0)), std::vector<Value>(size_t(std::max(columns, 0))));
}

}
