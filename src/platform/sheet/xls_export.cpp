/*
 * Turns rows from a row set, a cursor or a list into an XLS file. Each source is reduced to a
 * schema, a count and a function that visits the rows one by one; a projection wraps that function
 * in another, so its columns are computed only as rows pass. The export picks the columns a sheet
 * can hold, feeds the visited rows to a workbook and saves it at the end.
 */
#include "platform/sheet/xls_export.h"

#include "platform/base/prompts.h"
#include "platform/sheet/workbook.h"
#include "platform/xbase/cursor.h"

namespace vorn {
namespace {

constexpr int formatted_font_size = 8;

QString number_format(const Column& column) {
    constexpr int most_decimals = 3;
    switch (column.type) {
    case FieldType::Currency:
        return "#,##0.00";
    case FieldType::Integer:
    case FieldType::Number:
    case FieldType::Float:
    case FieldType::Double:
        // No decimals give "#0" without grouping, two give "#,##0.00", and five are cut to
        // "#,##0.000".
        return column.decimals == 0 ? "#0" : "#,##0." + QString(std::min(column.decimals, most_decimals), u'0');
    default:
        return {};
    }
}

CellStyle plain_style(const Column& column) {
    // Without a pattern the workbook would give a date with time its short date and hide the time.
    return {column.type == FieldType::DateTime ? "dd.mm.yyyy hh:mm:ss" : ""};
}

Value formatted_value(const Value& value) {
    if (value.is_logical())
        return value.to_bool() ? "PRAVDA" : "NEPRAVDA";
    // The time is dropped here, so the cell holds a bare day.
    return value.is_date_time() ? value.to_date() : value;
}

}

ExportRows::ExportRows(const RowSet& rows)
    : schema(rows.schema()), count(rows.record_count()), scan([&rows](const RowVisitor& visit) { rows.scan(visit); }) {}

ExportRows::ExportRows(const Cursor& cursor)
    : schema(cursor.rows().schema()), count(cursor.size()), scan([&cursor](const RowVisitor& visit) {
          for (int position = 0; position < cursor.size(); ++position)
              visit(cursor.at(position));
      }) {}

ExportRows::ExportRows(SchemaPointer schema, const std::vector<Row>& rows)
    : schema(std::move(schema)), count(static_cast<int>(rows.size())),
      scan([&rows](const RowVisitor& visit) { std::ranges::for_each(rows, visit); }) {}

ExportRows::ExportRows(SchemaPointer schema, int count, std::function<void(const RowVisitor&)> scan)
    : schema(std::move(schema)), count(count), scan(std::move(scan)) {}

ExportRows projected(ExportRows rows, std::vector<Projected> columns) {
    std::vector<Column> structure;
    for (const Projected& column : columns)
        structure.push_back(column.column);
    SchemaPointer schema = Schema::make(std::move(structure));
    // Copied out before `rows` is moved into the function below.
    const int count = rows.count;
    return {schema, count, [rows = std::move(rows), columns = std::move(columns), schema](const RowVisitor& visit) {
                rows.scan([&](const Row& source) {
                    Row row(schema);
                    for (int index = 0; const Projected& column : columns)
                        row.set_value(index++, column.compute(source));
                    visit(row);
                });
            }};
}

bool is_exportable(const Column& column) {
    return QByteArray("CNLDTIFBY").contains(static_cast<char>(column.type));
}

bool write_xls(const QString& resolved_path, const ExportRows& rows, XlsStyle style, Progress* progress) {
    const bool formatted = style == XlsStyle::Formatted;
    std::vector<int> sources;
    std::vector<SheetCell> heading;
    std::vector<SheetCell> cells;
    for (const Column& column : rows.schema->columns()) {
        if (!is_exportable(column))
            continue;
        // Skipped columns make the sheet's positions differ from the schema's: if the second of
        // three is skipped, this holds 0 and 2.
        sources.push_back(rows.schema->index_of(column.name));
        heading.push_back(formatted ? SheetCell{column.name, {.bold = true, .font_size = formatted_font_size}}
                                    : SheetCell{column.name.toLower()});
        // One row of cells serves all records: the styles are set here once and only the values
        // change.
        cells.push_back(
            {{}, formatted ? CellStyle{number_format(column), false, formatted_font_size} : plain_style(column)});
    }

    Workbook workbook(heading);
    int done = 0;
    bool cancelled = false;
    rows.scan([&](const Row& row) {
        // Once cancelled, progress is not asked again; the visitor cannot end the scan, so it
        // passes over the remaining rows.
        cancelled = cancelled || (progress && !progress->advance(done++));
        if (cancelled)
            return;
        for (std::size_t index = 0; index < cells.size(); ++index)
            cells[index].value = formatted ? formatted_value(row.value(sources[index])) : row.value(sources[index]);
        workbook.add_row(cells);
    });
    // Until this point the target path has not been touched, so cancelling leaves an old file
    // there as it was.
    if (!cancelled)
        workbook.save(resolved_path);
    return !cancelled;
}

}
