#pragma once

#include "platform/xbase/row_set.h"

namespace vorn {

class Cursor;
class Progress;

/// The rows to export, which must outlive this: a row set in record order, a cursor's list, or loose rows.
struct ExportRows {
    ExportRows(const RowSet& rows);
    ExportRows(const Cursor& cursor);
    ExportRows(SchemaPointer schema, const std::vector<Row>& rows);

    SchemaPointer schema;
    int count;
    std::function<void(const RowVisitor&)> scan;
};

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
