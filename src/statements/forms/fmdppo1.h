#pragma once

#include "statements/income_tax_basis.h"

namespace vorn {

/// Asks for the two depreciation differences of the income-tax worksheet. The values typed stay in `differences`
/// either way; true when the user confirmed them for keeping.
bool fmdppo1(Kh& kh, DepreciationDifferences& differences);

}
