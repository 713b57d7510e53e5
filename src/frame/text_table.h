#pragma once

#include "platform/xbase/row_set.h"

namespace vorn {

/// Reads a shipped table: UTF-8 lines of tab-separated cells under a heading of field names, with "#" comment lines.
/// A file named after a declared table gets that table's fields. In any other a heading cell declares its field, as in
/// `NAZEV:C:20` or `KURS:N:11:6`. Throws FileError for an unknown field or a text that does not fit.
std::shared_ptr<RowSet> read_text_table(const QString& path);

}
