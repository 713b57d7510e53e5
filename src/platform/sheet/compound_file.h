#pragma once

#include <QString>

namespace vorn {

/// Wraps one stream in the OLE2 container that spreadsheet programs expect around a workbook.
QByteArray compound_file(const QString& stream_name, const QByteArray& stream);

}
