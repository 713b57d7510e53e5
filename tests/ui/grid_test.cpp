/*
 * Opens forms holding a grid over rows in memory and works them by mouse and keys, then compares
 * the visible texts, the current row and a log filled by callbacks. The fixture's cursor is shared
 * by the grid and the callbacks, so a callback reads the row the grid has made current. Tests
 * about remembered layout close the form and open a second one under the same configuration name.
 */
#include "platform/base/error.h"
#include "platform/xbase/memory_rows.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "ui/lists.h"
#include "ui/logic/snapshot.h"

#include <QHeaderView>
#include <QScrollBar>

namespace vorn {
namespace {

using testing::ElementsAre;

constexpr auto CISLO = fields::number("CISLO", 5);
constexpr auto NAZEV = fields::text("NAZEV", 20);
constexpr auto CASTKA = fields::decimal("CASTKA");
constexpr auto VYBER = fields::logical("VYBER");

struct GridTest : WindowTest {
    void add(std::initializer_list<const char*> names) {
        // Numbers continue from the record count, so CISLO equals the place of entry, counted from
        // 1, and starts at 1 again once the rows are cleared.
        for (const char* name : names)
            rows.append(rows.blank().set(CISLO, rows.record_count() + 1).set(NAZEV, name));
    }
    FormDriver open(const Controls& controls) {
        auto form = std::make_unique<FrmParent>(station);
        // The same name for each form lets a reopened one find the layout stored by the one
        // before.
        form->cfg_name = "SEZNAM";
        form->add(controls);
        return windows.open(std::move(form));
    }
    KhGrid& list_grid() {
        return grid(list,
                    {column("Číslo", CISLO).sorts_by({}), column("Název", NAZEV).sorts(), column("Částka", CASTKA)})
            .on_pick([this] { log << "pick " + list[NAZEV]; });
    }
    // Members of this struct are destroyed before those of its base, which holds the windows.
    // Without this release, open forms would outlive the rows and the cursor they show.
    ~GridTest() override { windows.manager().release_all(); }

    MemoryRows rows{Schema::make({CISLO, NAZEV, CASTKA, VYBER})};
    // Must stay below the rows, as it is constructed from them and members are initialised in
    // order of declaration.
    Cursor list{rows};
    QStringList log;
    QString after;
};

TEST_F(GridTest, HeadersSortInCzechAndKeepTheCurrentRow) {
    add({"Chata", "Hora", "Čáp", "Cep"});
    FormDriver form = open({list_grid()});
    GridDriver table(form);
    table.click(1, "NAZEV").click_header("NAZEV");
    // In Czech order Č follows C and the pair Ch is a letter of its own after H, so Chata comes
    // last.
    EXPECT_THAT(table.texts("NAZEV"), ElementsAre("Cep", "Čáp", "Hora", "Chata"));
    // Částka was not declared sortable, so clicking its header must leave the sort mark on Název.
    table.click_header("NAZEV").click_header("CASTKA");
    EXPECT_THAT(table.headers(), ElementsAre("Číslo", "> Název", "Částka"));
    table.click_header("CISLO").click_header("CISLO");
    EXPECT_THAT(table.texts("CISLO"), ElementsAre("4", "3", "2", "1"));

    // Hora, clicked before the sorting, is still current and is picked first. The order is now 4,
    // 3, 2, 1, so End reaches Chata and row 0 is Cep.
    form.press("Return").press("End").press("Return");
    table.double_click(0, "CISLO");
    EXPECT_THAT(log, ElementsAre("pick Hora", "pick Chata", "pick Cep"));
}

TEST_F(GridTest, ACellThatCannotBeReadShowsQuestionMarksAndABugInItIsLoggedOnce) {
    add({"Chata", "Hora", "Cep"});
    const auto name = [](const Row& row) -> QString {
        // Two kinds of failure look alike in the cell, but only the Bug belongs in the error log;
        // a locked record is an ordinary Error.
        if (row[NAZEV].trimmed() == "Hora")
            throw Bug("Název nelze ukázat.");
        if (row[NAZEV].trimmed() == "Cep")
            throw Error("Věta je zamčena.");
        return row[NAZEV].trimmed();
    };
    GridDriver table(open({grid(list, {column("Název", name)})}));
    EXPECT_THAT(table.texts("Název"), ElementsAre("Chata", "???", "???"));
    // Painting evaluates the cells again, and the count of one below shows that the repeated
    // failure adds no second entry.
    table.view().viewport()->repaint();
    EXPECT_THAT(table.texts("Název"), ElementsAre("Chata", "???", "???"));
    EXPECT_EQ(error_log().count("Název nelze ukázat."), 1);
    EXPECT_FALSE(error_log().contains("Věta je zamčena."));
}

TEST_F(GridTest, SortingKeepsTheCurrentRowAtItsPlaceOnTheScreen) {
    for (int count = 0; count < 500; ++count)
        add({"a"});
    GridDriver table(open({list_grid()}));
    // Distance of the current row from the top of the view, taking the scroll bar to count in
    // rows.
    const auto screen_row = [&] { return table.current_row() - table.view().verticalScrollBar()->value(); };
    table.click(100, "CISLO").click(95, "CISLO");
    const int before = screen_row();
    table.click_header("CISLO").click_header("CISLO");
    // Row 95 holds number 96. The second click sorts 500 rows downwards, which puts it at 500 - 96
    // = 404.
    EXPECT_EQ(table.current_row(), 404);
    EXPECT_EQ(screen_row(), before);
}

TEST_F(GridTest, ALongSnapshotReachesItsLastRowReadingOnlyTheRowsItShows) {
    constexpr int count = 50'000;
    for (int number = 1; number <= count; ++number)
        rows.append(rows.blank().set(CISLO, number));
    int completed = 0;
    constexpr auto DVOJNASOB = fields::number("DVOJNASOB", 6);
    // Fills the computed column of one listed row from its stored row. The counter shows how many
    // rows were completed: fewer than 200 of the 50,000, even though the jump goes straight to the
    // end.
    Snapshot snapshot(rows, {.further = {DVOJNASOB}, .complete = [&](Row& listed, const Row& stored) {
                                 ++completed;
                                 listed.set(DVOJNASOB, stored[CISLO] * 2);
                             }});
    // The snapshot and this cursor are locals and vanish before the fixture's destructor runs, so
    // its release of the windows would come too late for them.
    Cursor listed(snapshot.rows());
    FormDriver form = open({grid(listed, {column("Číslo", CISLO), column("Dvojnásob", DVOJNASOB)})});
    GridDriver table(form);
    form.press("Ctrl+End");
    EXPECT_EQ(table.current_row(), count - 1);
    EXPECT_EQ(table.text(count - 1, "DVOJNASOB"), "100000");
    EXPECT_LT(completed, 200);
    windows.manager().release_all(); // Before the list goes.
}

TEST_F(GridTest, MayHaveNoCurrentRowAndFollowsRefilledRows) {
    add({"a", "b"});
    list.move_to(-1);
    const auto refill = [this] { rows.clear(), add({"c"}); };
    FormDriver form = open({list_grid(), button("Znovu", refill)});
    // With no current row the first Return picks nothing. Up then enters the list at its last row,
    // so the second Return picks b.
    form.press("Return").press("Up").press("Return");
    EXPECT_THAT(log, ElementsAre("pick b"));
    // The rows are cleared and filled again under the open grid, which must show the new content
    // without being reopened.
    form.click("Znovu");
    EXPECT_THAT(GridDriver(form).texts("NAZEV"), ElementsAre("c"));
}

TEST_F(GridTest, RightClickSearchesTheColumnAndRemembersTheValue) {
    add({"Novák", "Dub", "Ivanov"});
    GridDriver table(open({list_grid()}));
    // Starting at Novák in row 0, the search for the next match passes Dub and stops at Ivanov,
    // which contains "nov" inside the word.
    windows.on_dialog("fm_hledej", [](FormDriver& dialog) { dialog.type("hl_hodn", "nov").click("další"); });
    table.click(0, "NAZEV", Qt::RightButton);
    EXPECT_EQ(table.current_row(), 2);
    // Nothing is typed this time, so the dialog must still hold "nov". No match follows row 2,
    // hence the notice and an unmoved row; the backward search afterwards returns to row 0.
    windows.on_dialog("fm_hledej", [](FormDriver& dialog) { dialog.click("další"); });
    table.click(2, "NAZEV", Qt::RightButton);
    EXPECT_EQ(table.current_row(), 2);
    EXPECT_EQ(prompts.notices.back(), "Nenašel jsem");
    windows.on_dialog("fm_hledej", [](FormDriver& dialog) { dialog.click("zpět"); });
    table.click(2, "NAZEV", Qt::RightButton);
    EXPECT_EQ(table.current_row(), 0);
}

TEST_F(GridTest, ChosenColumnsAreRememberedAndExported) {
    add({"a"});
    FormDriver form = open({list_grid()});
    windows.on_dialog("fmgrid", [](FormDriver& dialog) {
        // The tick of each of the three columns is clicked, yet the reopened grid still shows one
        // column, Číslo. The export follows that layout: one heading, without accents and in lower
        // case, and one value.
        GridDriver(dialog).click(0, "ZAPNUTO").click(1, "ZAPNUTO").click(2, "ZAPNUTO");
        dialog.click("Uložit");
    });
    GridDriver(form).click_header("NAZEV", Qt::RightButton);
    form.close();

    GridDriver reopened(open({list_grid()}));
    EXPECT_THAT(reopened.headers(), ElementsAre("Číslo"));
    prompts.will_pick(path("a.csv"));
    reopened.grid().export_rows();
    QFile file(path("a.csv"));
    ASSERT_TRUE(file.open(QFile::ReadOnly));
    EXPECT_EQ(file.readAll(), "cislo\r\n1\r\n");
}

TEST_F(GridTest, DraggedColumnsKeepTheirPlaceAndWidth) {
    FormDriver form = open({list_grid()});
    GridDriver table(form);
    table.view().horizontalHeader()->moveSection(2, 0);
    // Qt counts this column in the model's order, not as displayed, so 0 is not the leftmost
    // column after the move. The check on the reopened view counts the same way.
    table.view().setColumnWidth(0, 77);
    table.click_header("CASTKA");
    form.close();
    const GridDriver reopened(open({list_grid()}));
    EXPECT_THAT(reopened.headers(), ElementsAre("Částka", "Číslo", "Název"));
    EXPECT_EQ(reopened.view().columnWidth(0), 77);
}

TEST_F(GridTest, CellsAreEnteredAndLeftLikeBoxes) {
    add({"a", "zámek"});
    FormDriver form = open({
        grid(list,
             {column("Číslo", CISLO), column(text("Název", NAZEV).on_enter([this] { return list[NAZEV] != "zámek"; })),
              column(amount("Částka", CASTKA).on_leave([this] { return list[CASTKA] >= 0; }))})
            .appends([](Row& row) { row.set(CISLO, 9); }),
        text("Dále:", &after),
    });
    GridDriver table(form);
    // The amount -5 is refused on leaving, so neither Enter nor Down gets out of the cell and the
    // row stays 0.
    form.keys("b\n-5\n").press("Down");
    EXPECT_EQ(table.current_row(), 0);
    EXPECT_EQ(table.current_column(), "CASTKA");

    // The second row refuses its name, so Enter passes on to its amount.
    form.press("Ctrl+A").keys("1234,5\n7").press("Down").keys("8\n");
    // Down from the last row appended a third one, numbered 9 by the callback, and stayed in the
    // amount column. That is why its name is empty, and Enter after the 8 leaves the grid for the
    // next box.
    EXPECT_TRUE(form.has_focus("Dále:"));
    EXPECT_THAT(table.texts("NAZEV"), ElementsAre("b", "zámek", ""));
    EXPECT_THAT(table.texts("CASTKA"), ElementsAre("1 234,50", "7,00", "8,00"));
    EXPECT_EQ(table.text(2, "CISLO"), "9");
}

TEST_F(GridTest, TypingInAClickedCellReplacesItsTextAsAfterTheKeys) {
    // The second row's name is proposed as it is entered, as a document proposes the note of the line above.
    add({"Zde", ""});
    FormDriver form = open({grid(list, {column(text("Název", NAZEV).on_enter([this] {
                                            if (list[NAZEV].isEmpty())
                                                list.set(NAZEV, "Zde");
                                        })),
                                        column(amount("Částka", CASTKA))})});
    GridDriver table(form);
    table.click(1, "NAZEV");
    // Tab leaves the cell and stores it. Typing has to replace the proposed "Zde"; were it added
    // to it, the stored name would hold both texts.
    form.keys("Druhy\t");
    table.click(0, "NAZEV");
    form.keys("Prvni\t");
    EXPECT_THAT(table.texts("NAZEV"), ElementsAre("Prvni", "Druhy"));
}

TEST_F(GridTest, ButtonsAndShortcutsFirstStoreTheCellAndTypingGoesOn) {
    add({"a", "b"});
    KhGrid& lines = grid(list, {column(text("Název", NAZEV))}).on_key("F2", [this] { log << list[NAZEV]; });
    FormDriver form =
        open({lines,
              buttons({button("vložit", [&] { lines.insert_row(); }), button("smazat", [&] { lines.remove_row(); })})});
    // F2 logs x and then y, not xy: the cell is stored before the shortcut runs and the next
    // typing replaces its text. Inserting likewise stores z first, and the new row goes above it,
    // giving y, n, z.
    form.keys("x").press("F2").keys("y").press("F2").press("Down").keys("z").click("vložit").keys("n").press("Up");
    EXPECT_THAT(log, ElementsAre("x", "y"));
    EXPECT_THAT(GridDriver(form).texts("NAZEV"), ElementsAre("y", "n", "z"));
    // Up had moved to n's predecessor, the first row, so the removal takes y together with the
    // text just typed and leaves n and z.
    form.keys("typed").click("smazat");
    EXPECT_THAT(GridDriver(form).texts("NAZEV"), ElementsAre("n", "z"));
}

TEST_F(GridTest, TicksChangeByClickAndSpaceUnlessRefusedOrReadOnly) {
    add({"a", "ne", "c"});
    // The first callback runs after a change, the second decides whether one is allowed. For "ne"
    // it refuses, so that row gets neither a tick nor a log entry.
    FormDriver form = open({grid(
        list,
        {column("Vyber", VYBER).tickable([this] { log << list[NAZEV]; }, [this] { return list[NAZEV] != "ne"; })})});
    GridDriver table(form);
    table.click(0, "VYBER");
    form.press("Down").keys(" ").press("Down").keys(" ");
    // Row 0 is ticked already; if read-only did not hold, the next click would clear it and log
    // "a" again.
    form.form().set_read_only();
    table.click(0, "VYBER");
    EXPECT_THAT(table.texts("VYBER"), ElementsAre("x", "", "x"));
    EXPECT_THAT(log, ElementsAre("a", "c"));
}

}
}
