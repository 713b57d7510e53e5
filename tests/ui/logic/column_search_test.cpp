/*
 * Runs one table of searches over seven rows in memory, each from its own starting position and
 * with its own direction and options. Both the returned success and the cursor's final position
 * are checked, since a failed search must leave the cursor where it was.
 */
#include "platform/xbase/memory_rows.h"
#include "support/printers.h"
#include "ui/logic/column_search.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

constexpr auto JMENO = fields::text("JMENO", 20);
constexpr auto CISLO = fields::number("CISLO", 5);

TEST(ColumnSearch, FindsTextsByPartOrBeginningAndOtherValuesByEquality) {
    MemoryRows rows(Schema::make({JMENO, CISLO}));
    for (const auto& [name, number] : std::initializer_list<std::pair<const char*, int>>{
             {"Novák", 12}, {"Kanovník", 120}, {"Černý", 0}, {"ťava", 0}, {"Ťuk", 0}, {"Týn", 0}, {"Say \"x'y\"", 0}})
        rows.append(rows.blank().set(JMENO, name).set(CISLO, number));
    Cursor cursor(rows);

    using enum SearchDirection;
    const SearchOptions plain;
    const SearchOptions beginning{.hledej_dle_pocatku = true};
    const SearchOptions unaccented{.hledani_bez_diakritiky = true};
    // Positions count from 0. FromTop disregards the starting row, while Down and Up begin beside
    // it: 12 is found from the top, but not downwards from row 0, which holds it. Numbers need
    // equality, so 120 in row 1 is no match for 12. Upwards from row 5, "nov" meets Kanovník in
    // row 1 before Novák.
    const struct {
        Value sought;
        SearchDirection direction;
        int from;
        SearchOptions options;
        int found; ///< -1: nothing found, and the cursor stays.
    } cases[] = {
        {"nov", FromTop, 3, plain, 0},     {"NOV", Down, 0, plain, 1},       {"nov", Down, 0, beginning, -1},
        {"nov", FromTop, 3, beginning, 0}, {"cerny", FromTop, 0, plain, -1}, {"cerny", FromTop, 0, unaccented, 2},
        {"y", FromTop, 0, unaccented, 2},  {"ť", FromTop, 0, unaccented, 3}, {"ť", Down, 3, unaccented, -1},
        {12, FromTop, 3, plain, 0},        {12, Down, 0, plain, -1},         {"nov", Up, 0, plain, -1},
        {"nov", Up, 5, plain, 1},          {"týn", Down, 5, plain, -1},      {"\"x'", FromTop, 0, plain, 6},
    };
    for (const auto& [sought, direction, from, options, found] : cases) {
        cursor.move_to(from);
        // The kind of the sought value selects the column, so text is looked up in names and a
        // number in numbers.
        const RowValue column = sought.is_text() ? RowValue(JMENO) : RowValue(CISLO);
        EXPECT_EQ(search_column(cursor, column, sought, direction, options), found >= 0)
            << sought.to_text().toStdString();
        EXPECT_EQ(cursor.position(), found >= 0 ? found : from) << sought.to_text().toStdString();
    }
}

}
}
