#pragma once

#include "ui/lists.h"

namespace vorn {

/// The tick ("A" or "N") of a list of payments, as both payment-order windows have it: Enter turns it over and goes
/// down to the tick of the next row, a click and the space bar turn it over in place. `turn` does it for the
/// row, and says whether it did: a row that it refused keeps the focus. `typed`, when given, keeps a tick typed into
/// the cell valid when the cell is left by another key; without it nothing can be typed. The grid is the one that the
/// column goes into.
GridColumn tick_column(const QString& head, const Field<QString>& field, KhGrid*& grid,
                       std::function<bool(RecordNumber)> turn, std::function<void(RecordNumber)> typed = {});

}
