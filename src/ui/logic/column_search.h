#pragma once

#include "platform/xbase/cursor.h"
#include "ui/logic/row_value.h"

namespace vorn {

enum class SearchDirection { FromTop, Down, Up };

/// Moves to the nearest row whose text contains `sought`, whatever the case, or whose other value equals it. Without
/// such a row the cursor stays and the answer is false.
bool search_column(Cursor& cursor, const RowValue& column, const Value& sought, SearchDirection direction);

}
