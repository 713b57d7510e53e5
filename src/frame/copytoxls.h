#pragma once

#include "platform/report/print_job.h"
#include "platform/sheet/xls_export.h"

namespace vorn {

class Kh;

/// The rows of a print's source, made one at a time as an export writes them.
ExportRows source_rows(SchemaPointer schema, std::shared_ptr<const RowSource> source);

/// Exports rows to a spreadsheet file; without a name it asks for one. True only when the file was written: a failure
/// has shown its box and left an older file as it was.
bool copytoxls(Kh& kh, const ExportRows& rows, const QString& file, XlsStyle style = XlsStyle::Formatted);
/// The same, after asking the user which of the two styles he wants.
bool copytoxls_asking(Kh& kh, const ExportRows& rows, const QString& file);

/// Asks for the name of a spreadsheet file. An existing one comes back only when the user agreed to overwrite it.
std::optional<QString> ulozxls(Kh& kh, const QString& prompt = "Název souboru:");

}
