#pragma once

#include "platform/sheet/sheet_reader.h"

namespace vorn::sheet_cells {

/// What a cell's number format makes of its number.
enum class Shown { Number, Date, DateTime, Time };

Shown shown_by_code(const QString& code);
/// The number formats that every workbook knows without listing them.
Shown shown_by_builtin(int id);

/// "C12" for row 11 and column 2, both counted from 0.
QString cell_name(int row, int column);

/// Where a cell lies, for the errors that name it.
struct CellPlace {
    const QString& path;
    const QString& sheet;
    QString cell;

    [[noreturn]] void refuse(const QString& reason) const;
};

/// A number as the program stores it; refuses one that is not finite or too large.
Value number(double value, const CellPlace& place);
/// A day number shown by a date format; a time of day alone and a negative number are empty.
Value serial_date(double serial, Shown shown, bool from_1904, const CellPlace& place);

SheetRows blank_rows(int rows, int columns);

// Each reader is handed the whole file and returns its first sheet, throwing FileError naming `path`.
std::optional<SheetRows> read_xls(const QByteArray& content, const QString& path, int rows, int columns);
std::optional<SheetRows> read_xlsx(const QByteArray& content, const QString& path, int rows, int columns);

/// What both readers say of a file that is not a workbook or is damaged.
inline constexpr auto not_a_workbook = "není sešit XLS ani XLSX, nebo je poškozený.";

}
