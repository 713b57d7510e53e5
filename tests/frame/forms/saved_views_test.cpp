/*
 * Works the forms for saved filters and views over a table of two centres. A filter goes from the
 * list to the editor and back into the FILTRY table as text, and a view stored in POHLEDY is
 * edited and then run. The tests also write to those tables directly, to play another owner or
 * another station, and then check how an open form takes it.
 */
#include "dictionary/str.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "ui/logic/saved_views.h"

#include <QTest>

namespace vorn {
namespace {

using namespace designer;

struct SavedViewForms : WindowTest {
    SavedViewForms() {
        Table& centres = kh.table(STR::table);
        for (const auto& [number, name] : {std::pair{41, "Sklad"}, {42, "Výroba"}})
            centres.append(centres.blank().set(STR::SCIS, number).set(STR::SNAZ, name));
    }
};

TEST_F(SavedViewForms, AFilterIsMadeCopiedEditedAndOnlyTheOwnerDeletesIt) {
    FormDriver list = windows.open("FMFILTRY");
    list.choose("tabulka", "Střediska (STR)");
    // The answer is tied to the expected wording of the question and has to be queued before the
    // click that asks it.
    prompts.will_answer(Answer::Yes, "Zavést nový filtr do tabulky: Střediska");
    list.click("Nový");
    prompts.will_answer(Answer::Yes, "Zavést kopii filtru do tabulky: Střediska");
    list.click("Kopie");
    Table& saved = kh.table(FILTRY::table);
    QStringList names;
    saved.scan([&](const Row& row) { names << row[FILTRY::NAZEV].trimmed(); });
    EXPECT_EQ(names, (QStringList{"Nový filtr", "Kopie:Nový filtr"}));

    // Makes the newest filter, the copy, a public one of user 99. This goes past the open list,
    // which is why "Aktualizovat" is clicked before the row is chosen.
    Row copy = saved.rows().back();
    saved.update(copy.set(FILTRY::TYP, "V").set(FILTRY::VLASTNIK, 99));
    list.click("Aktualizovat");
    GridDriver(list, "seznam").click(1, "Typ");
    list.click("Odstranit");
    EXPECT_EQ(prompts.last_text(), "Nemůžete mazat cizí filtry !");

    // The identifier of the stored row tells the editor which filter to load; the name serves as
    // its title.
    FormDriver editor = windows.open("FMFILTR1", "Nový filtr", saved.rows().front()[FILTRY::ID]);
    // A double click on a field adds it as a condition, with "JE ROVNO" as the relation to begin
    // with.
    GridDriver(editor, "polozky")
        .go_to("Položka", "STR.SNAZ")
        .double_click(GridDriver(editor, "polozky").current_row(), "Položka");
    GridDriver conditions(editor, "podminky");
    ASSERT_EQ(conditions.row_count(), 1);
    EXPECT_EQ(conditions.text(0, "Relace"), "JE ROVNO");
    editor.click("Uložit");
    EXPECT_FALSE(editor.is_open());
    const std::vector<ViewCondition> stored = read_filter(saved.rows().front()[FILTRY::FILTR]);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().field, "STR.SNAZ");
}

// The open list of filters shows a public one that another station stored, and drops it once that station removed
// it, while it is the active window.
TEST_F(SavedViewForms, TheListOfFiltersFollowsAnotherStation) {
    FormDriver list = windows.open("FMFILTRY");
    list.choose("tabulka", "Střediska (STR)");
    const GridDriver grid(list, "seznam");
    ASSERT_EQ(grid.row_count(), 0);

    // A station with its own Kh over the same files, so this form hears of the change through the
    // shared data alone.
    const auto other = second_station();
    Table& there = other->kh.table(FILTRY::table);
    const Row stored = there.append(
        there.blank().set(FILTRY::ID, 7).set(FILTRY::TYP, "V").set(FILTRY::TABULKA, "STR").set(FILTRY::NAZEV, "Sklad"));
    // qWaitFor keeps handling events while it waits, so the form can refresh itself; a plain sleep
    // would hold that up. It gives up after 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.texts("Název filtru") == QStringList({"Sklad"}); }, 5000))
        << grid.texts("Název filtru").join(" ").toStdString();
    there.remove(stored);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.row_count() == 0; }, 5000));
}

TEST_F(SavedViewForms, AViewKeepsItsSortFieldsAndTheRunnerShowsItsRows) {
    make_designer_tables(kh);
    Table& views = kh.table(POHLEDY::table);
    // STR.SNAZ is both shown and sorted by, and it is the second selected field, so it is row 1 of
    // the grid counted from 0. Taking it out would leave the sort without its field, hence the
    // refusal below.
    views.append(views.blank()
                     .set(POHLEDY::ID, 1)
                     .set(POHLEDY::TYP, "V")
                     .set(POHLEDY::TABULKA, "STR")
                     .set(POHLEDY::NAZEV, "Střediska")
                     .set(POHLEDY::VYBER, fields_text({"STR.SCIS", "STR.SNAZ"}))
                     .set(POHLEDY::TRIDIT, fields_text({"STR.SNAZ"})));
    FormDriver editor = windows.open("FMPOHL1", "Střediska", 1);
    GridDriver(editor, "vybrane").click(1, "Položka");
    editor.click("Odstranit");
    EXPECT_EQ(prompts.last_text(), "Nelze vyřadit třídící znak");
    editor.press("Esc");

    FormDriver runner = windows.open("FMZPR_POHL");
    // There is nothing to export until the view has been run, so the runner asks for that first.
    runner.click("export");
    EXPECT_EQ(prompts.last_text(), "Nejprve proveďte výběr.");
    prompts.will_answer(Answer::Yes, "Není zadán filtr do tabulky !");
    QStringList shown;
    // The rows are read inside the script, while the result is open; closing it lets the click on
    // "provest" return.
    windows.on_dialog("xdata", [&](FormDriver& result) {
        GridDriver rows(result, "xdata");
        for (int row = 0; row < rows.row_count(); ++row)
            shown << rows.text(row, "SNAZ");
        result.click("Zavřít");
    });
    runner.click("provest");
    // Checked before the order, since indexOf gives -1 for a missing name and -1 would pass as
    // being earlier.
    EXPECT_TRUE(shown.contains("Sklad") && shown.contains("Výroba"));
    EXPECT_LT(shown.indexOf("Sklad"), shown.indexOf("Výroba")) << "in the view's order";
}

}
}
