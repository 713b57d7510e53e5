// sheet FILE prints the first sheet of a workbook (XLS or XLSX) as the cash desk's import reads it: as many rows and
// columns, a line for each row and a tab between cells, in UTF-8. Each cell shows its kind and value: "N:1234.5" a
// number, "T:text" a text (its first 20 characters, as many as the import keeps of a cell), "D:2014-01-02" a date,
// "M:2014-01-02T10:30:00" a date with time, "L:T" or "L:F" a logical, and nothing an empty cell. sheet --import FILE
// prints instead what the import takes from those cells, after its own conversion: the texts of each row that it reads,
// a tab between them, and on the error output what it tells of the rows that it leaves. A workbook that cannot be read
// is named, with the reason, on the error output.

#include "cash/sheet_import.h"
#include "platform/base/error.h"
#include "platform/sheet/sheet_reader.h"

#include <QFile>
#include <cstdio>
#include <string_view>

namespace vorn {
namespace {

QString escaped(QString text) {
    return text.replace('\\', "\\\\").replace('\t', "\\t").replace('\r', "\\r").replace('\n', "\\n");
}

QString shown(const Value& cell) {
    if (cell.is_number())
        return "N:" + cell.to_decimal().normalized().to_string();
    if (cell.is_text())
        return "T:" + escaped(cell.to_text().left(SheetImport::longest_cell));
    if (cell.is_date())
        return "D:" + cell.to_date().to_iso();
    if (cell.is_date_time())
        return "M:" + cell.to_date_time().to_iso();
    if (cell.is_logical())
        return cell.to_bool() ? "L:T" : "L:F";
    return {};
}

void print(QStringList cells) {
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    const QByteArray line = (cells.join('\t') + '\n').toUtf8();
    std::fwrite(line.constData(), 1, line.size(), stdout);
}

void show(const QString& path, bool as_imported) {
    const auto sheet = read_first_sheet(path, SheetImport::longest_sheet, SheetImport::columns_read);
    if (!sheet)
        throw FileError(path, "nemá žádný list.");
    if (as_imported) {
        for (const QStringList& texts : SheetImport::as_texts(sheet->rows)) {
            QStringList cells;
            for (const QString& text : texts)
                cells << escaped(text);
            print(cells);
        }
        if (const int left = SheetImport::rows_left(*sheet); left > 0)
            std::fprintf(stderr, "%s\n", SheetImport::left_notice(left).toUtf8().constData());
    } else {
        for (const std::vector<Value>& row : sheet->rows) {
            QStringList cells;
            for (const Value& cell : row)
                cells << shown(cell);
            print(cells);
        }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw Error("The output cannot be written.");
}

}
}

int main(int argc, char** argv) {
    const bool as_imported = argc == 3 && std::string_view(argv[1]) == "--import";
    if (argc != 2 && !as_imported) {
        std::fputs("Usage: sheet [--import] FILE\n", stderr);
        return 2;
    }
    try {
        vorn::show(QFile::decodeName(argv[argc - 1]), as_imported);
        return 0;
    } catch (const vorn::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
