#pragma once

#include "platform/xbase/cursor.h"
#include "posting/doklad.h"
#include "ui/controls/containers.h"

namespace vorn {

class Button;
class GridColumn;
class KhGrid;

/// The grid in which the user corrects a document's posting lines, with the two totals and their difference below it.
/// An empty line is offered the amount that balances the document. The Doklad must live as long as the form.
class UctGrid final : public Declared<UctGrid, Stack> {
public:
    struct Options {
        /// Whether the grey lines refuse changes. While a document is being entered they do not.
        bool protects_locked_lines = false;
        /// The side on which Down offers the difference; by default the one opposite the first line.
        std::optional<Side> side_after_down = {};
        /// Adds the column "Operace PAP", whose double click runs this.
        Action edit_pap = {};
        /// How many lines the grid asks room for.
        int lines = 6;
    };

    UctGrid(Kh& kh, Doklad& doklad, const Options& options);

    UctGrid& read_only_when(Predicate holds) { return read_only_when_ = std::move(holds), *this; }

    /// Call it after the lines were proposed or loaded anew.
    void nastav();
    /// Puts the focus on the account of a line, counted from 1, or of the last one.
    void focus_line(RecordNumber line);
    void focus_last_line() { focus_line(doklad_.lines.record_count()); }
    /// Checks the lines. A failure is shown, and the focus goes to the line to correct.
    bool zkontroluj();

    void vloz_radek();
    void smaz_radek();
    /// Erases all lines after asking; true when they were erased.
    bool smaz_vse();
    /// "vlož" and "smaž", for the form's button bar.
    Button& insert_button();
    Button& remove_button();

    /// Its current row is the grid's.
    Cursor& cursor() { return cursor_; }

private:
    std::vector<GridColumn> columns(Kh& kh);
    bool is_read_only() const { return read_only_when_ && read_only_when_(); }
    bool may_change_line() const;
    void offer_difference(Side side);
    void show_menu();

    Doklad& doklad_;
    Options options_;
    Cursor cursor_;
    Predicate read_only_when_;
    KhGrid* grid_ = nullptr;
};

UctGrid& uct_grid(Kh& kh, Doklad& doklad, const UctGrid::Options& options = {});

}
