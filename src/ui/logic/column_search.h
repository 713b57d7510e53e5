#pragma once

#include "platform/xbase/cursor.h"
#include "platform/xbase/row_value.h"

namespace vorn {

enum class SearchDirection { FromTop, Down, Up };

/// How the searches of a station compare texts and tell of a failure. The program itself changes none of them.
struct SearchOptions {
    bool hledani_bez_diakritiky = false; ///< Czech accents are dropped on both sides, by the search's own map.
    bool hledej_dle_pocatku = false;     ///< The text must begin the value rather than occur anywhere in it.
    bool vypni_hlaseni_hledani = false;  ///< Nothing is said when nothing is found.
    bool messagebox_hledani = false;     ///< A box in place of the passing notice.
    bool hledani_nasel = false;          ///< The outcome of the last search that was not cancelled.
};

/// Moves to the nearest row whose text contains `sought`, whatever the case, or whose other value equals it. Without
/// such a row the cursor stays and the answer is false. The value is only ever compared as data.
bool search_column(Cursor& cursor, const RowValue& column, const Value& sought, SearchDirection direction,
                   const SearchOptions& options = {});

}
