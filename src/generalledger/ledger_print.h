#pragma once

#include "frame/tiskw.h"
#include "generalledger/ledger_selection.h"

namespace vorn {

/// The print of a year-to-date report. Its layout can read the bounds, and the chart's rows of each row's `syn`,
/// `ucet` and `str`.
PrintJob ledger_print(Kh& kh, const QString& layout, const RowSet& rows, const YearToDate& bounds);
/// The same for a job whose rows are given.
PrintJob ledger_print(Kh& kh, PrintJob job, const YearToDate& bounds);

}
