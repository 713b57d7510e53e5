/*
 * Loads a workbook file whole, hands its bytes to the XLSX or the XLS reader and cuts the empty
 * end off the sheet that comes back.
 */
#include "platform/sheet/sheet_reader.h"

#include "platform/base/error.h"
#include "platform/sheet/sheet_cells.h"

#include <QFile>

namespace vorn {
namespace {

/// Drops the rows below the last one that holds anything.
void trim(Sheet& sheet) {
    std::vector<Value>& below = sheet.first_cells_below;
    while (!below.empty() && below.back().is_empty())
        below.pop_back();
    SheetRows& rows = sheet.rows;
    // Blank rows go only when nothing is kept below them, since the first entry of `below` stands
    // for the row right after the last of `rows`. With ten rows asked for and only the fourth
    // filled, four stay.
    while (below.empty() && !rows.empty() && std::ranges::all_of(rows.back(), &Value::is_empty))
        rows.pop_back();
}

}

std::optional<Sheet> read_first_sheet(const QString& path, int rows, int columns) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, "nelze otevřít.");
    if (file.size() > largest_workbook)
        throw FileError(path, "je větší, než může sešit rozumně být (" + QString::number(file.size()) + " bajtů).");
    const QByteArray content = file.readAll();
    if (content.size() != file.size())
        throw FileError(path, "nelze přečíst (" + file.errorString() + ").");
    return read_first_sheet(content, path, rows, columns);
}

std::optional<Sheet> read_first_sheet(const QByteArray& content, const QString& path, int rows, int columns) {
    // "PK" opens a ZIP archive, which an XLSX file is; all other content goes to the XLS reader.
    auto sheet = content.startsWith("PK") ? sheet_cells::read_xlsx(content, path, rows, columns)
                                          : sheet_cells::read_xls(content, path, rows, columns);
    if (sheet)
        trim(*sheet);
    return sheet;
}

}
