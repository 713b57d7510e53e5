#include "platform/sheet/sheet_cells.h"

#include "platform/base/error.h"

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
    // The 31st of December 9999.
    constexpr double last_day = 2'958'465;
    if (std::isnan(serial) || serial > last_day)
        place.refuse("datum je mimo rozsah.");
    if (shown == Shown::Time || serial < 0)
        return {};
    const double days = std::floor(serial);
    // The 1900 system counts a 29th of February 1900 that never was.
    const Date base = from_1904 ? Date(1904, 1, 1) : serial < 60 ? Date(1899, 12, 31) : Date(1899, 12, 30);
    const Date day = base.add_days(int(days));
    if (shown == Shown::Date)
        return day;
    return DateTime::from_milliseconds(day, std::llround((serial - days) * 86'400) * 1000);
}

SheetRows blank_rows(int rows, int columns) {
    return SheetRows(size_t(std::max(rows, 0)), std::vector<Value>(size_t(std::max(columns, 0))));
}

}
