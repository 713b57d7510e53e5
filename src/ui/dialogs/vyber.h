#pragma once

#include "platform/base/value.h"

#include <optional>

namespace vorn {

class Kh;
class Table;

/// A pick list over any table, by its first field and the first text field after it. The user may look a code up,
/// and add it when the table lacks it; a deleted row of that code is recalled. Gives the first field of the row picked.
std::optional<Value> vyber(Kh& kh, Table& table);

}
