/*
 * Joins the cash revaluation, its right and the desk caption.
 */
#include "cash/forms/revaluation_window.h"

namespace vorn {

const RevaluationWindowPlan cash_revaluation_window{cash_revaluation, Right::CashRevaluation, "Název pokladny"};

}
