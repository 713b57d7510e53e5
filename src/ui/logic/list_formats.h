#pragma once

#include "platform/sheet/xls_export.h"

/// Rows written as text files, all in windows-1250 with CR LF, each row as it is read. Throws FileError; an old file is
/// replaced only by a complete one.
namespace vorn {

/// A line of field names first; texts are quoted, numbers have a decimal point.
void write_csv(const QString& resolved_path, const ExportRows& rows);
/// No line of field names; numbers have a decimal comma.
void write_tab_separated(const QString& resolved_path, const ExportRows& rows);
void write_htm(const QString& resolved_path, const ExportRows& rows, const QString& title);
void write_xml(const QString& resolved_path, const ExportRows& rows, const QString& schema_file);
void write_xml_schema(const QString& resolved_path, const SchemaPointer& schema);

}
