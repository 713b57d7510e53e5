#pragma once

#include "platform/xbase/row.h"

#include <optional>

namespace vorn {

class Kh;

/// Lets the user pick the row of FAKTURY that a payment pays, starting on the first one with its variable symbol.
/// `side` is the `invoice_side` to list at first; an empty one lists both.
std::optional<Row> fa_saldo(Kh& kh, const QString& side, qint64 variable_symbol);

}
