/*
 * Declares the cash desks' description for the shared revaluation.
 */
#pragma once

#include "posting/revaluation.h"

namespace vorn {

extern const RevaluationBook cash_revaluation;

}
