#pragma once

#include "platform/report/layout.h"
#include "platform/report/print_job.h"

namespace vorn::reports {

/// Turns the short form into placed items: the column heads, the line of columns, totals and whatever stands under a
/// column. Widths follow the job's rows; without a job they are estimated.
Layout place_columns(Layout layout, const PrintJob* job);

}
