#pragma once

#include "statements/business_statements.h"

namespace vorn {

/// Lets the user adjust the rows of a computed statement before it is printed, and keep the adjustments as
/// differences from the computed values. True when the user asked for the print.
bool ed_vykaz(Kh& kh, ComputedStatement& statement);

}
