#pragma once

#include "ui/grid/grid_column.h"

namespace vorn {

class GridView;
struct LayoutStore;

/// The one grid: it shows the rows of a cursor, whose current row is the grid's. It follows the cursor and its rows by
/// itself, so a form only moves, filters or refills them. See docs/lists.md.
class KhGrid final : public Declared<KhGrid> {
public:
    /// The cursor must live as long as the form.
    KhGrid(Cursor& cursor, GridColumns columns);

    /// Runs on Enter and on a double click, when a row is current. Without it Enter moves on.
    KhGrid& on_pick(Action action) { return picked_ = std::move(action), *this; }
    /// Runs after the user has moved to another cell, before that cell is entered.
    KhGrid& on_move(Rule rule) { return moved_.push_back(std::move(rule)), *this; }
    /// Asked before the user moves to another row: false keeps the row, as a code list does while its edits stay
    /// unsaved.
    KhGrid& leaves_row_when(Predicate may_leave) { return leaves_row_when_ = std::move(may_leave), *this; }
    /// Runs on a right click and on the menu key, in place of the column search.
    KhGrid& on_menu(Action action) { return menu_ = std::move(action), *this; }
    /// The Down key on the last row adds a row, which `prepare` may fill.
    KhGrid& appends(std::function<void(Row&)> prepare = {}) { return appends_ = true, prepare_ = prepare, *this; }
    KhGrid& read_only_when(Predicate holds) { return read_only_when_ = std::move(holds), *this; }
    KhGrid& sortable_when(Predicate holds) { return sortable_when_ = std::move(holds), *this; }
    /// For whole rows; a column's own colours lie over it.
    KhGrid& background(QRgb colour, RowFilter when = {}) { return backgrounds_.push_back({colour, when}), *this; }

    /// No column chooser and no saved layout, as in lookups, code lists and posting lines.
    KhGrid& fixed_columns() { return xx_zakaz_sloupcu_ = true, *this; }
    /// Whether the user's saved layout is applied when the grid opens.
    KhGrid& loads_layout_if(bool holds) { return povol_load_cfg_ = holds, *this; }
    KhGrid& without_header() { return has_header_ = false, *this; }
    /// How many rows the grid asks room for; it grows with its window.
    KhGrid& lines(int count) { return lines_ = count, *this; }

    Cursor& cursor() const { return cursor_; }
    const GridColumns& columns() const { return columns_; }
    /// Columns are counted from 0 in the order of their declaration; -1 when no column shows the field.
    int column_of(const QString& field) const;
    int current_column() const { return column_; }
    /// Gives the grid the focus, in that column of the current row.
    void focus_cell(const AnyField& field);
    /// From a cell's leave rule: entry goes on in the first cell of the next row, added at the end of a grid that
    /// `appends`.
    void go_on_in_next_row();
    /// The box of the cell being edited, or null.
    Input* open_editor() const { return editing_; }
    bool is_read_only() const;

    /// Sorts as a click on the column's header does. The current row keeps its place on the screen.
    void reorder(int column);
    /// Back to the order of the rows as they came, with no column marked.
    void clear_sort();
    /// The column sorted by, or -1.
    int sorted_column() const { return sorted_; }
    bool is_descending() const { return kh_order_desc_; }

    void append_row();
    /// Puts an empty row before the current one. Only for rows in memory.
    void insert_row();
    /// Deletes the current row, if there is one.
    void remove_row();
    /// Sets a logical field in all listed rows.
    void tick_all(const Field<bool>& field, bool ticked);

    /// Asks for a file and exports the shown columns of the listed rows.
    void export_rows();
    /// The column chooser.
    void prave_tl();
    /// The search in the current column.
    void search();

    bool key_pressed(QKeyEvent& event) override;
    /// Entering the cell would run its rules, so that waits for the next key.
    void resume() override {}
    bool takes_focus() const override { return true; }
    Cursor* record() const override { return &cursor_; }

private:
    friend class GridView;

    QWidget* build() override;
    void show_value() override;
    void entered(Key key) override;
    bool settle(Key key) override;

    // Moving among the cells.
    bool is_for_entry() const;
    bool is_editable(int column) const;
    bool enter_cell(Key key);
    bool leave_cell(Key key);
    void close_editor();
    void arrive(int position, int column, Key key);
    bool move_to_cell(int position, int column, Key key);
    void move_down();
    void move_sideways(int direction);
    bool move_on(Key key);
    bool enter_next_row(Key key);
    bool moves_by(const QKeyEvent& event);
    bool acts_on(const QKeyEvent& event);
    bool begins_typing(QKeyEvent& event);
    void pick();
    void toggle();
    void click();

    // What the view reports.
    void cell_pressed(int position, int column, bool on_tick);
    void cell_double_clicked();
    void menu_requested();
    void header_clicked(int column);
    void header_menu_requested(int column);

    void follow_rows();
    void add_row();
    QString header_text(int column) const;
    LayoutStore layout_store() const;
    void load_cfg();
    void save();

    Cursor& cursor_;
    GridColumns columns_;
    GridView* view_ = nullptr;
    std::shared_ptr<void> listening_;
    std::optional<std::uint64_t> revision_;

    Action picked_;
    Action menu_;
    std::vector<Rule> moved_;
    std::function<void(Row&)> prepare_;
    Predicate read_only_when_;
    Predicate sortable_when_;
    Predicate leaves_row_when_;
    std::vector<ColourRule> backgrounds_;
    bool appends_ = false;
    bool xx_zakaz_sloupcu_ = false;
    bool povol_load_cfg_ = true;
    bool has_header_ = true;
    int lines_ = 14;

    int column_ = 0;
    Input* editing_ = nullptr;
    RecordNumber edited_record_ = 0;
    bool is_leaving_ = false;
    /// The column that a leave rule sent the focus to, or -1.
    int redirection_ = -1;
    bool to_next_row_ = false;
    int sorted_ = -1;
    bool kh_order_desc_ = false;
};

KhGrid& grid(Cursor& cursor, GridColumns columns);

}
