#pragma once

#include "platform/base/value.h"

#include <optional>
#include <vector>

namespace vorn {

/// The cells of a sheet, row by row from the top and column by column from the left.
using SheetRows = std::vector<std::vector<Value>>;

/// The first sheet of a workbook, as far as it was asked for.
struct Sheet {
    /// Each with all the cells asked for; none below the last row that holds anything.
    SheetRows rows;
    /// The first cell of each row below those, from the first of them to the last that holds one, so that a reader
    /// of the rows can tell what it left.
    std::vector<Value> first_cells_below;
};

/// Reads the first sheet of a workbook, told XLS or XLSX by its content, never by its name. Each cell comes with its
/// kind: a number, a text, a date, a date with time (both told from a number by its number format), a logical, or
/// empty, which is also what an error or a time of day alone gives. At most `rows` rows of `columns` cells are read,
/// each placed by its own number, and every row read has all its cells. None when the workbook has no sheet; throws
/// FileError, naming the file, when it is not a workbook that can be read, when a cell holds a number or a date that
/// no workbook can hold (naming the sheet and the cell too), or when it would make more than any workbook reasonably
/// does.
std::optional<Sheet> read_first_sheet(const QString& path, int rows, int columns);
/// The same for a workbook already in memory; `path` is the file that errors name.
std::optional<Sheet> read_first_sheet(const QByteArray& content, const QString& path, int rows, int columns);

/// A larger file is refused before it is read.
inline constexpr qint64 largest_workbook = 128 << 20;

}
