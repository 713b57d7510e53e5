/*
 * Picks one row in a modal dialog: the cursor `list` feeds the grid, Enter, a double click or the
 * pick button accepts, and the row then current is the answer. The grid must be built by
 * table(columns) before the dialog runs, since opened() gives it the focus.
 */
#include "ui/lists/lookup.h"

#include "ui/controls/containers.h"

namespace vorn {

Lookup::Lookup(Kh& kh, const QString& name, const QString& caption, RowSet& rows, Order order, RowFilter filter)
    : FrmModal(kh, name, caption), list(rows) {
    list.set_order(std::move(order));
    list.set_filter(std::move(filter));
}

KhGrid& Lookup::table(GridColumns columns) {
    grid_ = &grid(list, std::move(columns)).fixed_columns().lines(18).on_pick([this] { accept(); });
    return *grid_;
}

Button& Lookup::pick_button(QString caption) {
    return button(std::move(caption), [this] { accept(); }).named("vyber");
}

void Lookup::start_near(const Value& key) {
    // Behind the last row no row is current, so accepting without moving first yields nothing.
    if (!list.seek_near(key))
        list.move_to(-1);
}

std::optional<Row> Lookup::choose() {
    // Another station may have deleted the row while the list was shown.
    if (!run() || !list.has_row() || list.row().is_deleted())
        return {};
    return list.row();
}

void Lookup::opened() {
    table().focus();
}

std::optional<Row> pick_row(Kh& kh, const QString& name, const QString& caption, RowSet& rows, GridColumns columns,
                            Order order, RowFilter filter) {
    Lookup lookup(kh, name, caption, rows, std::move(order), std::move(filter));
    lookup.add({lookup.table(std::move(columns)), buttons({lookup.pick_button(), cancel_button()})});
    return lookup.choose();
}

}
