#pragma once

#include "platform/xbase/projection.h"
#include "platform/xbase/row_set.h"

namespace vorn {

class Cursor;
class Progress;

/// The rows to export, which must outlive this: a row set in record order, a cursor's list, or loose rows.
struct ExportRows {
    ExportRows(const RowSet& rows);
    ExportRows(const Cursor& cursor);
    ExportRows(SchemaPointer schema, const std::vector<Row>& rows);
    /// Rows that `scan` makes one at a time, `count` of them, so that a long export is not held.
    ExportRows(SchemaPointer schema, int count, std::function<void(const RowVisitor&)> scan);

    SchemaPointer schema;
    int count;
    std::function<void(const RowVisitor&)> scan;
};

/// The rows with just these columns, as `project` gives them, each computed as it is written.
ExportRows projected(ExportRows rows, std::vector<Projected> columns);

enum class XlsStyle {
    /// Lower-case field names over bare values.
    Plain,
    /// Small type, bold names, grouped numbers, and logicals as PRAVDA and NEPRAVDA.
    Formatted,
};

/// Memos have no place in a sheet.
bool is_exportable(const Column& column);

/// Writes the field names and one row for each record. False, with nothing written, when the user cancelled.
/// Throws FileError.
bool write_xls(const QString& resolved_path, const ExportRows& rows, XlsStyle style, Progress* progress = nullptr);

}
