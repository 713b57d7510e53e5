/*
 * Turns what a sheet stores in its cells into values: format codes and ids tell whether a number
 * is a date, serials and texts become dates, and numbers are checked for range. Conversions that
 * fail go through CellPlace, whose error names the sheet and the cell. Shared texts are pooled and
 * charged to a budget.
 */
#include "platform/sheet/sheet_cells.h"

#include "platform/base/error.h"

#include <QDateTime>

#include <cmath>

namespace vorn::sheet_cells {

// Gathers the letters that are not quoted, escaped or bracketed and judges by them. An m means
// months only without h or s: "d.m.yyyy h:mm" is a date with time, "mm:ss" a time, "0.00" a
// number.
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
            // Brackets hold elapsed time, as in [h]:mm, but also colours such as [Red], which add
            // no letter here. One that is never closed ends the scan.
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
    // Letters count from 1 without a zero, hence the minus one in each round: column 27 starts as
    // 28, gives B, then A, so AB.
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

namespace {

constexpr qint64 seconds_a_day = 86'400;

/// The day of serial 0 in each date system; the 1900 one counts a 29th of February 1900 that never was.
Date day_zero(bool from_1904) {
    return from_1904 ? Date(1904, 1, 1) : Date(1899, 12, 31);
}

}

Value serial_date(double serial, Shown shown, bool from_1904, const CellPlace& place) {
    // The 31st of December 9999 in each system; the 1904 one begins 1462 days later.
    const double last_serial = from_1904 ? 2'957'003 : 2'958'465;
    // The bound is a day past the last serial, to admit times within the last day.
    if (!std::isfinite(serial) || serial < 0 || serial >= last_serial + 1)
        place.refuse("datum je mimo rozsah.");
    // A time alone has no day, so it yields an empty value, though its range is checked first.
    if (shown == Shown::Time)
        return {};
    // A moment is rounded to its second, which may carry it into the next day.
    const qint64 seconds = shown == Shown::Date ? qint64(std::floor(serial)) * seconds_a_day
                                                : std::llround(serial * double(seconds_a_day));
    const qint64 days = seconds / seconds_a_day;
    // Checked again because rounding the last half second of the final day leads past it.
    if (days > qint64(last_serial))
        place.refuse("datum je mimo rozsah.");
    // From serial 60 on, one day is taken off for the false leap day: 59 and 60 both give 28
    // February 1900, and 61 gives 1 March.
    const Date day = day_zero(from_1904).add_days(int(days) - (!from_1904 && days >= 60));
    if (shown == Shown::Date)
        return day;
    return DateTime::from_milliseconds(day, seconds % seconds_a_day * 1000);
}

// The first ten characters give the day. A time after them must be valid but is not kept.
Value text_date(QStringView text, bool from_1904, const CellPlace& place) {
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    const bool with_time = text.size() > 10;
    if (!day.isValid() || (with_time && !QDateTime::fromString(text, Qt::ISODateWithMs).isValid()))
        place.refuse("„" + text.left(40).toString() + "“ není datum.");
    const Date date = Date::from_qdate(day);
    if (date < day_zero(from_1904))
        place.refuse("datum je mimo rozsah.");
    return date;
}

void Budget::refuse() const {
    throw FileError(path_, "by v paměti zabral víc, než může sešit rozumně mít.");
}

void SharedTexts::add(QString text) {
    // Charged before anything is stored, so a text over the budget is refused first.
    budget_.take(text.size());
    if (text.size() > longest_pooled)
        made_.emplace(size(), std::move(text));
    else
        pooled_ += text;
    // A long text adds an end too, equal to the one before, so that positions in ends_ stay in
    // step with the indexes.
    ends_.push_back(quint32(pooled_.size()));
}

std::optional<QString> SharedTexts::at(qsizetype index) {
    if (index < 0 || index >= size())
        return std::nullopt;
    const auto made = made_.find(index);
    if (made != made_.end())
        return made->second;
    const qsizetype begin = index == 0 ? 0 : ends_[index - 1];
    // A pooled text is cut out when first asked for and kept for later calls. With ends 3 and 8,
    // index 1 takes the five characters from 3.
    return made_.emplace(index, pooled_.sliced(begin, ends_[index] - begin)).first->second;
}

// Negative counts are taken as zero, since the cast would make them enormous.
SheetRows blank_rows(int rows, int columns) {
    return SheetRows(size_t(std::max(rows, 0)), std::vector<Value>(size_t(std::max(columns, 0))));
}

}
