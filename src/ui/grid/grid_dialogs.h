#pragma once

#include "ui/grid/grid_column.h"

namespace vorn {

struct ColumnChoice {
    QString head;
    bool is_shown;
};

/// The column chooser. It never leaves all columns hidden. False after a cancel.
bool fmgrid(Kh& kh, std::vector<ColumnChoice>& columns);

/// Asks for a value and moves the cursor to a row that has it in the column.
void hledej(Kh& kh, Cursor& cursor, const GridColumn& column);

}
