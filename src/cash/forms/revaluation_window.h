/*
 * Declares the plan of the revaluation window for cash desks.
 */
#pragma once

#include "cash/revaluation.h"
#include "posting/forms/revaluation_window.h"

namespace vorn {

extern const RevaluationWindowPlan cash_revaluation_window;

}
