#pragma once

#include "platform/xbase/row_set.h"

/// Rows as the contents of text files, all in windows-1250 with CR LF.
namespace vorn {

/// A line of field names first; texts are quoted, numbers have a decimal point.
QByteArray csv_text(const RowSet& rows);
/// No line of field names; numbers have a decimal comma.
QByteArray tab_separated_text(const RowSet& rows);
QByteArray exp_htm(const RowSet& rows, const QString& title);
QByteArray xml_text(const RowSet& rows, const QString& schema_file);
QByteArray xml_schema_text(const RowSet& rows);

}
