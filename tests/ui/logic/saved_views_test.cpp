/*
 * Runs stored views and filters against a test installation and checks which rows, fields and
 * messages come out, then checks the texts and the report list that a designer stores. The fixture
 * adds three centres to STR; names() builds a view and a filter row in memory, passes both to
 * run_query with a callback for asked values, and reduces the result to those centres. The
 * remaining tests call run_query, the bracket check or the report list functions directly.
 */
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/str.h"
#include "support/test_installation.h"
#include "ui/logic/saved_views.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

using namespace designer;

struct SavedViews : testing::Test, TestInstallation {
    // The names carry what text comparison has to cope with: trailing spaces, both kinds of quote
    // and an accented letter.
    SavedViews() {
        Table& centres = kh.table(STR::table);
        for (const auto& [number, name] : {std::pair{41, "SKLAD  "}, {42, "O'Brien \"Praha\""}, {43, "Výroba"}})
            centres.append(centres.blank().set(STR::SCIS, number).set(STR::SNAZ, name));
    }

    // Builds the stored row by hand without appending it to a table, since run_query takes the row
    // itself. TABULKA holds the bare table name, whereas the fields carry it as a prefix, as in
    // STR.SNAZ.
    Row view(const QString& table, const QStringList& fields, const QStringList& order = {}) const {
        return Row(Schema::make(POHLEDY::columns))
            .set(POHLEDY::TABULKA, table)
            .set(POHLEDY::VYBER, fields_text(fields))
            .set(POHLEDY::TRIDIT, fields_text(order));
    }
    static Row filter(const std::vector<ViewCondition>& conditions) {
        return Row(Schema::make(FILTRY::columns)).set(FILTRY::FILTR, filter_text(conditions));
    }
    // Without an ask callback, a value that has to be asked for is answered by an empty string.
    QStringList names(const std::vector<ViewCondition>& conditions, std::function<QString(const QString&)> ask = {}) {
        const auto run = run_query(
            kh, view("STR", {"STR.SNAZ"}), filter(conditions), ask ? ask : [](const QString&) { return QString(); });
        QStringList found;
        run->rows.scan([&](const Row& row) { found << row.value(0).to_text().trimmed(); });
        // Other centres in the installation's table are left out, so an expected list names just
        // the three added. The comparison works on trimmed text, which is why "SKLAD  " counts as
        // "SKLAD".
        found.removeIf(
            [](const QString& name) { return name != "SKLAD" && name != "O'Brien \"Praha\"" && name != "Výroba"; });
        return found;
    }
};

TEST_F(SavedViews, ConditionsCompareTheirValuesAsTheFieldsKind) {
    // A condition reads: joiner, opening bracket, field, relation, first value, second value,
    // closing bracket. For text, relation 1 ignores case and outer spaces and 7 finds a part. For
    // a number, 5 means at least, so "42,0" with its decimal comma lets 42 and 43 through, and 7
    // is a range; from 43 to 41 it holds nothing, because the ends are not swapped.
    const std::pair<std::vector<ViewCondition>, QStringList> cases[] = {
        {{{"", "", "STR.SNAZ", 1, "  sklad ", "", ""}}, {"SKLAD"}},
        {{{"", "", "STR.SNAZ", 7, "'brien \"", "", ""}}, {"O'Brien \"Praha\""}},
        {{{"", "", "STR.SCIS", 5, "42,0", "", ""}}, {"O'Brien \"Praha\"", "Výroba"}},
        {{{"", "", "STR.SCIS", 7, "43", "41", ""}}, {}},
        {{{"", "", "STR.SCIS", 9, "41", "", ""}}, {"SKLAD"}}, // an unknown relation reads as "JE ROVNO"
        // (41 or 43) and not 43
        {{{"", "(", "STR.SCIS", 1, "41", "", ""},
          {"OR", "", "STR.SCIS", 1, "43", "", ")"},
          {"AND", "", "STR.SCIS", 2, "43", "", ""}},
         {"SKLAD"}},
    };
    for (const auto& [conditions, expected] : cases)
        EXPECT_EQ(names(conditions), expected) << filter_text(conditions).toStdString();
}

TEST_F(SavedViews, AValueBeginningWithAQuestionMarkIsAskedOnEveryRun) {
    QStringList prompts;
    const auto ask = [&](const QString& prompt) {
        prompts << prompt;
        return QString("43");
    };
    // The question mark is cut off and the rest becomes the prompt; the answer "43" is then
    // compared with the number in SCIS.
    const std::vector<ViewCondition> asking{{"", "", "STR.SCIS", 1, "?Číslo střediska", "", ""}};
    EXPECT_EQ(names(asking, ask), QStringList{"Výroba"});
    EXPECT_EQ(names(asking, ask), QStringList{"Výroba"});
    EXPECT_EQ(prompts, (QStringList{"Číslo střediska", "Číslo střediska"}));
}

TEST_F(SavedViews, AFieldOfARelatedTableJoinsItAndLeavesOutRowsWithoutAPartner) {
    Table& headers = kh.table(IDOKLADY::table);
    headers.append(headers.blank().set(IDOKLADY::ID, "K1").set(IDOKLADY::POZN, "Odpisy"));
    Table& lines = kh.table(KNIHA::table);
    lines.append(lines.blank().set(KNIHA::DID, "K1").set(KNIHA::UCET, 55100));
    // No header has the ID K9, so this line must be absent from the result, which has one row.
    lines.append(lines.blank().set(KNIHA::DID, "K9").set(KNIHA::UCET, 50100));
    const auto run = run_query(kh, view("KNIHA", {"KNIHA.UCET", "IDOKLADY.POZN", "KNIHA.NEZNAME"}), std::nullopt,
                               [](const QString&) { return QString(); });
    EXPECT_EQ(run->fields, (QStringList{"KNIHA.UCET", "IDOKLADY.POZN"})) << "an unknown field is dropped";
    ASSERT_EQ(run->rows.count(), 1);
    EXPECT_EQ(run->rows.rows().front().value("POZN").to_text().trimmed(), "Odpisy");

    const auto all = run_query(kh, view("STR", {}), std::nullopt, [](const QString&) { return QString(); });
    EXPECT_EQ(all->fields.size(), std::size(STR::columns)) << "a view without fields shows them all";
}

TEST_F(SavedViews, AViewOfATableThatIsNotTheFirmsIsRefusedByName) {
    // Unknown here, and one of the installation's own rather than the firm's.
    for (const QString table : {"NEZNAMA", "FIRMY"}) {
        // Earlier messages are dropped, so that has_shown can be satisfied just by the message of
        // this run.
        prompts.messages.clear();
        Row stored = view(table, {table + ".NAZEV"});
        stored.set(POHLEDY::NAZEV, "Z jiné instalace");
        EXPECT_FALSE(run_query(kh, stored, std::nullopt, [](const QString&) { return QString(); }));
        EXPECT_TRUE(prompts.has_shown("Pohled Z jiné instalace je nad tabulkou " + table)) << table.toStdString();
    }
}

TEST_F(SavedViews, BracketsAreCheckedOneLevelDeep) {
    const auto row = [](const QString& open, const QString& close) {
        return ViewCondition{"AND", open, "STR.SCIS", 1, "1", "", close};
    };
    EXPECT_FALSE(check_brackets({row("(", ")"), row("", "")}));
    // Both rows open a bracket and neither closes one, yet the message is about the surplus one:
    // the second opening is met before the end of the list.
    EXPECT_EQ(check_brackets({row("(", ""), row("(", "")})->text, "Chyba v závorkách - navíc levá závorka.");
    EXPECT_EQ(check_brackets({row("", ")")})->text, "Chyba v závorkách - navíc pravá závorka.");
    EXPECT_EQ(check_brackets({row("(", "")})->text, "Chyba v závorkách - neuzavřená poslední závorka.");
    // The way to text and back must keep both ends of a range and a bracket pair spread over two
    // rows.
    const std::vector<ViewCondition> stored{{"", "(", "STR.SCIS", 7, "1", "5", ""}, row("", ")")};
    EXPECT_EQ(read_filter(filter_text(stored)), stored);
    // Accents are stripped, and the dot, space, asterisk and slash drop out.
    EXPECT_EQ(plain_layout_name("ÚČTY. A*Ř/2"), "UCTYAR2");
}

TEST_F(SavedViews, TheReportListKeepsItsAlternativesNumberedAndDropsTheMarkedOnes) {
    make_designer_tables(kh);
    Table& alternatives = kh.table(UREPORTY::table);
    for (const auto& [order, name] : {std::pair{0, "POKL_A"}, {1, "POKL_B"}, {2, "POKL_C"}})
        alternatives.append(alternatives.blank()
                                .set(UREPORTY::REPORT, "R0POKLDW")
                                .set(UREPORTY::PORADI, order)
                                .set(UREPORTY::UREPORT, name));
    MemoryRows list = read_report_list(kh);
    // Reads list through the captured reference at each call, so it still serves after list is
    // replaced by a second read.
    const auto rows_of = [&] {
        return list.rows([](const Row& row) { return row[REPORT_LIST::REPORT] == "R0POKLDW"; });
    };
    ASSERT_EQ(rows_of().size(), 3u);
    Row middle = rows_of()[1];
    // Marking changes the list in memory; the table loses the row when save_report_list runs. The
    // survivors are renumbered without a gap, so POKL_C moves from 2 to 1.
    list.update(middle.set(REPORT_LIST::SMAZAT, true));
    save_report_list(kh, list);
    const auto kept = [&] {
        QStringList names;
        alternatives.scan([&](const Row& row) {
            if (row[UREPORTY::REPORT] == "R0POKLDW")
                names << row[UREPORTY::UREPORT].trimmed() + "/" + QString::number(row[UREPORTY::PORADI]);
        });
        return names;
    };
    EXPECT_EQ(kept(), (QStringList{"POKL_A/0", "POKL_C/1"}));

    list = read_report_list(kh);
    for (Row& row : rows_of())
        list.update(row.set(REPORT_LIST::SMAZAT, true));
    save_report_list(kh, list);
    EXPECT_EQ(kept(), QStringList()) << "a report whose rows were all marked has none left";
}

}
}
