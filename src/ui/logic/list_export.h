#pragma once

#include "platform/xbase/row_value.h"

namespace vorn {

class Kh;

struct ExportColumn {
    QString caption;
    RowValue value;
};

/// What a list shows, for writing to a file.
struct ListExport {
    /// The heading of an HTML page.
    QString title;
    const RowSet& rows;
    RowFilter filter;
    std::vector<ExportColumn> columns;
};

/// Asks for a file and writes the rows in their stored order. The extension chooses among XLS, CSV, HTML, XML and TXT.
void export_list(Kh& kh, const ListExport& list);

/// The field name for a column's caption: "Datum úhrady" gives "datum_uhrady".
QString uprav_head(const QString& caption);

}
