#pragma once

#include "ui/controls/button.h"
#include "ui/grid/kh_grid.h"
#include "ui/windows/frm_modal.h"

namespace vorn {

/// A dialog in which the user picks one row. It has a cursor of its own, so its caller's order, filter and current row
/// stay as they are.
class Lookup : public FrmModal {
public:
    Lookup(Kh& kh, const QString& name, const QString& caption, RowSet& rows, Order order = {}, RowFilter filter = {});

    /// The grid over `list`, in which Enter and a double click pick. It gets the focus first.
    KhGrid& table(GridColumns columns);
    Button& pick_button(QString caption = "vyber");
    /// Stands on the first row that is not before the key, or else behind the last row.
    void start_near(const Value& key);

    /// Shows the dialog. Nothing after a cancel, and after a pick without a current row.
    std::optional<Row> choose();

    Cursor list;

protected:
    KhGrid& table() const { return *grid_; }
    void opened() override;

private:
    KhGrid* grid_ = nullptr;
};

/// The whole of a plain lookup: a grid and the two buttons.
std::optional<Row> pick_row(Kh& kh, const QString& name, const QString& caption, RowSet& rows, GridColumns columns,
                            Order order = {}, RowFilter filter = {});

}
