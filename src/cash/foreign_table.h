#pragma once

#include "platform/xbase/table.h"

namespace vorn {

class Kh;

/// Opens another program's or installation's table in place, as its own header describes it, leaving nothing of ours in
/// its folder. Nothing when it cannot be opened, which has been shown.
std::shared_ptr<Table> open_foreign(Kh& kh, const QString& path, OpenMode mode = {});

/// A field of a foreign table, whatever its layout: blank where the table lacks it.
Value foreign_value(const Row& row, const QString& name);

/// A key of a foreign table, as a whole number or a trimmed text, so that "7" and 7 find each other.
QString foreign_key(const Row& row, const QString& name);

/// All its rows, in record order, read at once.
std::vector<Row> foreign_rows(const RowSet& table);

}
