#pragma once

#include "platform/sheet/sheet_reader.h"

#include <cstdlib>

namespace vorn {

/// What both workbook targets hold of a sheet read: no more rows than asked, each with all its cells, and first cells
/// below only after a full run of rows, ending with one that holds something.
inline void check_shape(const std::optional<Sheet>& sheet, size_t rows, size_t columns) {
    if (!sheet)
        return;
    const bool shaped = sheet->rows.size() <= rows &&
                        std::ranges::all_of(sheet->rows, [&](const auto& row) { return row.size() == columns; }) &&
                        (sheet->first_cells_below.empty() ||
                         (sheet->rows.size() == rows && !sheet->first_cells_below.back().is_empty()));
    if (!shaped)
        std::abort();
}

}
