#pragma once

#include "platform/base/value.h"

#include <vector>

namespace vorn {

/// Writes a workbook of one sheet in the XLSX format, as spreadsheet programs do: texts in the shared strings, a date
/// or a moment as a day number that a number format shows as a date, a logical as such; an empty value leaves no cell.
void write_xlsx(const QString& path, const std::vector<std::vector<Value>>& rows);

}
