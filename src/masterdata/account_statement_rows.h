#pragma once

#include <QString>
#include <optional>

namespace vorn {

/// The side that goes with a statement row picked for an account's own setting, by the field that receives the row:
/// "M" for a debit balance, "D" for a credit one, blank for none. Nothing where the side stays as it is.
std::optional<QString> side_of_picked_row(const QString& row_field, int synthetic_account, int row);

}
