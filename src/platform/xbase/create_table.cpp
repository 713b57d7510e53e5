/*
 * Creates a table file from a schema alone, or from a row set together with its rows. Both public
 * overloads meet in write_table, which fits the columns to the format, builds the header, adds the
 * rows to a NewTable and only then puts it in place. A separate check tells the engine's own files
 * by their names.
 */
#include "platform/base/paths.h"
#include "platform/xbase/storage/commit.h"
#include "platform/xbase/storage/new_table.h"
#include "platform/xbase/table.h"

#include <QFileInfo>

namespace vorn {
namespace {

constexpr int widest_integer = 11;

Column without_extended_type(Column column) {
    switch (column.type) {
    case FieldType::Memo:
        return {column.name, FieldType::Text, dbf::widest_field};
    case FieldType::DateTime:
        return {column.name, FieldType::Date, column.width};
    case FieldType::Integer:
        return {column.name, FieldType::Number, widest_integer};
    default:
        return column;
    }
}

/// The columns of any row set, made fit for a table of ours.
std::vector<Column> storable(const Schema& schema, TableFormat format) {
    std::vector<Column> columns;
    for (Column column : schema.columns()) {
        const QString name = column.name;
        column.name = name.left(dbf::longest_name);
        // Cutting can make two names equal, so a number takes the place of the tail until the name
        // is free. With a limit of 10, CUSTOMER_NAME and CUSTOMER_NAMES become CUSTOMER_N and
        // CUSTOMER_2.
        for (int n = 2; std::ranges::find(columns, column.name, &Column::name) != columns.end(); ++n)
            column.name = name.left(dbf::longest_name - QString::number(n).size()) + QString::number(n);

        // Must come before the type is rewritten below, after which these two could not be told
        // from other numbers.
        if (column.type == FieldType::Double || column.type == FieldType::Currency)
            column.width = dbf::widest_number;
        // Integer keeps its type so that without_extended_type can still give it a width of its
        // own.
        if (value_type(column.type) == Value::Type::Number && column.type != FieldType::Integer)
            column.type = FieldType::Number;
        // The limit depends on the type, so this waits until the type is settled. A width of 0
        // becomes 1.
        column.width =
            std::clamp(column.width, 1, column.type == FieldType::Number ? dbf::widest_number : dbf::widest_field);
        columns.push_back(format == TableFormat::Plain ? without_extended_type(column) : column);
    }
    return columns;
}

void write_table(const QString& given_path, const Schema& schema, const RowSet* rows, TableFormat format,
                 CodePage code_page) {
    const QString path =
        QFileInfo(given_path).absoluteFilePath() + (file_extension(given_path).isEmpty() ? ".DBF" : "");
    const QByteArray header = make_header(path, storable(schema, format),
                                          format == TableFormat::Plain ? dbf::Plain : dbf::Extended, code_page);
    NewTable table(path, header, parse_header(path, header));
    if (rows) {
        rows->scan([&](const Row& source) {
            // Values go over by position, because storable may have changed the names but keeps
            // the order of the columns.
            Row row(table.schema());
            for (int column = 0; column < int(table.schema()->columns().size()); ++column)
                row.set_value(column, source.value(column));
            table.add(row);
        });
    }
    Folder folder(QFileInfo(path).path());
    table.put_in_place(folder);
}

}

void create_table(const QString& path, const SchemaPointer& schema, TableFormat format, CodePage code_page) {
    write_table(path, *schema, nullptr, format, code_page);
}

void create_table(const QString& path, const RowSet& rows, TableFormat format, CodePage code_page) {
    write_table(path, *rows.schema(), &rows, format, code_page);
}

bool is_engine_file(const QString& path) {
    const QString name = file_name(path);
    return name.compare(RedoLog::file_name, Qt::CaseInsensitive) == 0 || is_marker(name) ||
           name.endsWith(NewTable::temporary_suffix);
}

}
