#include "ui/logic/column_search.h"

namespace vorn {

bool search_column(Cursor& cursor, const RowValue& column, const Value& sought, SearchDirection direction) {
    const QString part = sought.to_text().trimmed();
    const auto matches = [&](const Row& row) {
        if (!sought.is_text())
            return column(row) == sought;
        return !part.isEmpty() && column(row).to_text().contains(part, Qt::CaseInsensitive);
    };
    // A list without a current row stands behind its last one.
    const int current = cursor.has_row() ? cursor.position() : cursor.size();
    if (direction != SearchDirection::Up)
        return cursor.locate(matches, direction == SearchDirection::FromTop ? 0 : current + 1);
    for (int position = current - 1; position >= 0; --position) {
        if (matches(cursor.at(position))) {
            cursor.move_to(position);
            return true;
        }
    }
    return false;
}

}
