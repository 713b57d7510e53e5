/*
 * Turns rows of the filter builder, each a joiner, a field, a relation and up to two typed values,
 * into a condition and applies it to three records. Values arrive as text and are read according
 * to the field's kind in the schema. Refusals come back as an error text, and a set of rows is
 * also written to its stored text form and read back.
 */
#include "platform/xbase/memory_rows.h"
#include "ui/logic/filter_builder.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

namespace ROWS {
#define VORN_LIST(F)                                                                                                   \
    F(NAZEV, text, 20)                                                                                                 \
    F(CASTKA, decimal, 12, 2)                                                                                          \
    F(DATUM, date)                                                                                                     \
    F(ZAPLACENO, logical)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

struct FilterBuilder : testing::Test {
    FilterBuilder() {
        const auto add = [&](const char* name, int amount, Date date, bool paid) {
            rows.append(rows.blank()
                            .set(ROWS::NAZEV, name)
                            .set(ROWS::CASTKA, Decimal(amount))
                            .set(ROWS::DATUM, date)
                            .set(ROWS::ZAPLACENO, paid));
        };
        // The trailing blanks must not matter when the name is compared.
        add("ALFA   ", 100, Date(2014, 1, 31), true);
        add("Beta s.r.o.", 250, Date(2014, 2, 1), false);
        add("O'Neil \"Gama\"", 1000, Date(2014, 3, 1), false);
    }

    // Checks first that the conditions were accepted, then lists the names that pass, trimmed, in
    // the order of the rows.
    QStringList matching(const std::vector<BuilderRow>& conditions) const {
        const BuiltFilter built = build_filter(conditions, *rows.schema());
        EXPECT_EQ(built.error, "");
        QStringList names;
        for (const Row& row : rows.rows(built.condition))
            names << row[ROWS::NAZEV].trimmed();
        return names;
    }

    MemoryRows rows{ROWS::columns};
};

// The joiner ties a row to the one before it, so it comes last here and can be left out for a
// first row.
BuilderRow when(const QString& field, const QString& relation, const QString& value1 = {}, const QString& value2 = {},
                const QString& joiner = {}) {
    return {joiner, field, field.toLower(), relation, value1, value2};
}

TEST_F(FilterBuilder, ComparesTypedValuesAsDataOfTheFieldsKind) {
    // Text is compared without case or outer blanks, and quotes in it are plain data. "Greater
    // than 250" leaves out 250 itself, amounts take a decimal comma, and a range of dates includes
    // both ends. In the joined case, paid or (over 500 and containing x) leaves ALFA; taken from
    // left to right, (paid or over 500) and containing x would leave nothing. No rows at all
    // select every record.
    const std::pair<std::vector<BuilderRow>, QStringList> cases[] = {
        {{when("NAZEV", "rovno", "  alfa ")}, {"ALFA"}},
        {{when("NAZEV", "obsahuje", "s.r")}, {"Beta s.r.o."}},
        {{when("NAZEV", "obsahuje", "'neil \"g")}, {"O'Neil \"Gama\""}},
        {{when("CASTKA", "větší než", "250")}, {"O'Neil \"Gama\""}},
        {{when("CASTKA", "menší než", "250,5")}, {"ALFA", "Beta s.r.o."}},
        {{when("DATUM", "mezi", "31.1.2014", "1.2.2014")}, {"ALFA", "Beta s.r.o."}},
        {{when("ZAPLACENO", "NE")}, {"Beta s.r.o.", "O'Neil \"Gama\""}},
        // "and" binds tighter than "or"
        {{when("ZAPLACENO", "ANO"), when("CASTKA", "větší než", "500", {}, "nebo"),
          when("NAZEV", "obsahuje", "x", {}, "a zároveň")},
         {"ALFA"}},
        {{}, {"ALFA", "Beta s.r.o.", "O'Neil \"Gama\""}},
    };
    for (const auto& [conditions, expected] : cases)
        EXPECT_EQ(matching(conditions), expected) << builder_text(conditions).toStdString();
}

TEST_F(FilterBuilder, RefusesWhatItCannotUseAndKeepsItsRowsInTheirColumns) {
    // The range relation is known for dates but not for text, so the field's kind decides which
    // relations are valid.
    EXPECT_EQ(build_filter({when("NAZEV", "mezi", "a", "b")}, *rows.schema()).error, "Neznámá podmínka - mezi");
    EXPECT_EQ(build_filter({when("CHYBI", "rovno", "1")}, *rows.schema()).error,
              "Nenašel CHYBI v poli - Sloupec mřížky");
    const std::vector<BuilderRow> stored{when("NAZEV", "rovno", "alfa"),
                                         when("DATUM", "mezi", "1.1.2014", "31.1.2014", "nebo")};
    const QString text = polozka_text(stored, DateTime(Date(2014, 5, 3), 9));
    EXPECT_TRUE(text.startsWith("** Oprava 03.05.2014 čas 09:00:00\r\n"));
    // Part 0 is the line with the time stamp, so this is the first stored row. Its width is fixed
    // at 125 characters, and the values must be padded to keep it.
    EXPECT_EQ(text.split("\r\n")[1].size(), 125);
    // Reading skips the stamp and strips the padding, otherwise the rows would not compare equal.
    EXPECT_EQ(read_polozka(text), stored);
}

}
}
