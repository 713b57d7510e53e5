/*
 * Finds a row by the value of one column, from the top or from the current row up or down, and
 * moves the cursor there. Texts are compared in capitals and, on request, without accents; other
 * values must be equal.
 */
#include "ui/logic/column_search.h"

namespace vorn {
namespace {

/// Not the map of `winnic`: ť, ď, Ď and ó keep their accents here.
QString without_accents(QString text) {
    // The two strings pair up by index, so a letter added to one needs its partner at the same
    // place in the other.
    static const QString from = QStringLiteral("ÁČÉĚŇŘŠŤÚŮŽÍÝáčéěňřšúůžíý");
    static const QString to = QStringLiteral("ACEENRSTUUZIYaceenrsuuziy");
    for (QChar& letter : text)
        if (const qsizetype found = from.indexOf(letter); found >= 0)
            letter = to[found];
    return text;
}

}

bool search_column(Cursor& cursor, const RowValue& column, const Value& sought, SearchDirection direction,
                   const SearchOptions& options) {
    const auto comparable = [&](const QString& text) {
        return (options.hledani_bez_diakritiky ? without_accents(text) : text).toUpper();
    };
    const QString part = comparable(sought.to_text().trimmed());
    const auto matches = [&](const Row& row) {
        if (!sought.is_text())
            return column(row) == sought;
        const QString value = comparable(column(row).to_text());
        // An empty text matches every row here, whereas the search inside a value finds none.
        if (options.hledej_dle_pocatku)
            return value.left(part.size()).trimmed() == part;
        return !part.isEmpty() && value.contains(part);
    };
    // A list without a current row stands behind its last one.
    const int current = cursor.has_row() ? cursor.position() : cursor.size();
    if (direction != SearchDirection::Up)
        return cursor.locate(matches, direction == SearchDirection::FromTop ? 0 : current + 1);
    // With 5 rows and none current, the search upwards begins at position 4, the last row.
    for (int position = current - 1; position >= 0; --position) {
        if (matches(cursor.at(position))) {
            cursor.move_to(position);
            return true;
        }
    }
    return false;
}

}
