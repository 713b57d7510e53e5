#pragma once

#include "platform/base/value.h"

#include <QStringList>

#include <vector>

namespace vorn {

/// Writes a workbook of one sheet in the XLSX format, as spreadsheet programs do: texts in the shared strings, a date
/// or a moment as a day number that a number format shows as a date, a logical as such; an empty value leaves no cell.
void write_xlsx(const QString& path, const std::vector<std::vector<Value>>& rows);
/// The same with the rows of the sheet "Pokladna" as they stand, for cells that no value makes. Style 1 shows a date.
void write_xlsx_sheet(const QString& path, const QString& cells, const QStringList& strings = {});
/// Puts other content in place of a part of a workbook written by the two above, stored as it stands.
void replace_xlsx_part(const QString& path, const char* name, const QByteArray& content);

}
