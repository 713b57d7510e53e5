#pragma once

#include "statements/statement_tables.h"

#include <optional>

namespace vorn {

class Kh;

/// Lets the user pick a row of a statement's template, from the row `start` on; sum rows cannot be picked.
/// The row picked, or nothing.
std::optional<int> hl_vykaz(Kh& kh, const StatementTemplate& statement, int start = 0);

}
