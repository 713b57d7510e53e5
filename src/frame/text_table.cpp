/*
 * Turns a tab-separated text file into rows in memory. Comment and empty lines are dropped, the
 * first line left is the heading, and the schema comes from a declared table of the same name or
 * from the heading itself. Each heading cell is then matched to a field, and the cells of the
 * lines below are unescaped and stored through that mapping.
 */
#include "frame/text_table.h"

#include "dictionary/soubory.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {
namespace {

// `\n` becomes a carriage return with a line feed and `\t` a tab; before any other character the
// backslash is dropped, so `\\` gives one backslash. A lone backslash at the end of the cell is
// kept.
QString unescaped(const QString& cell) {
    QString text;
    for (qsizetype at = 0; at < cell.size(); ++at) {
        if (cell[at] != u'\\' || at + 1 == cell.size())
            text += cell[at];
        else if (cell[++at] == u'n')
            text += "\r\n";
        else
            text += cell[at] == u't' ? u'\t' : cell[at];
    }
    return text;
}

SchemaPointer schema_for(const QString& path, const QStringList& heading) {
    if (const TableDeclaration* declaration = find_declaration(file_stem(path)))
        return Schema::make(declaration->columns);
    std::vector<Column> columns;
    for (const QString& cell : heading) {
        // `KURS:N:11:6` gives type N, width 11 and 6 decimals. Without a fourth part, as in
        // `NAZEV:C:20`, the decimals are 0.
        const QStringList parts = cell.split(u':');
        if (parts.size() < 3 || parts[1].isEmpty())
            throw FileError(path, "pole " + cell + " nemá typ a délku");
        columns.emplace_back(parts[0], FieldType(parts[1][0].toLatin1()), parts[2].toInt(), parts.value(3).toInt());
    }
    return Schema::make(std::move(columns));
}

}

std::shared_ptr<RowSet> read_text_table(const QString& path) {
    QStringList lines = split_lines(QString::fromUtf8(read_file(path)));
    lines.removeIf([](const QString& line) { return line.isEmpty() || line.startsWith(u'#'); });
    if (lines.isEmpty())
        throw FileError(path, "chybí záhlaví");
    const QStringList heading = lines.takeFirst().split(u'\t');
    const auto rows = std::make_shared<MemoryRows>(schema_for(path, heading));

    // The heading may list fields in another order than the schema, or only some of them, so each
    // cell's field index is looked up once here.
    std::vector<int> positions;
    for (const QString& cell : heading) {
        positions.push_back(rows->schema()->index_of(cell.section(u':', 0, 0)));
        if (positions.back() < 0)
            throw FileError(path, "neznámé pole " + cell);
    }
    for (const QString& line : lines) {
        const QStringList cells = line.split(u'\t');
        Row row = rows->blank();
        // Surplus cells are ignored, and fields without a cell keep their blank value.
        for (qsizetype cell = 0; cell < std::min(cells.size(), heading.size()); ++cell) {
            const Column& column = rows->schema()->columns()[positions[cell]];
            const QString text = unescaped(cells[cell]);
            if (column.type == FieldType::Text && text.size() > column.width)
                throw FileError(path, "text se nevejde do pole " + column.name + ": " + text);
            if (!text.isEmpty())
                row.set_value(positions[cell], text);
        }
        rows->append(row);
    }
    return rows;
}

}
