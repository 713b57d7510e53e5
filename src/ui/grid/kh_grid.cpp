/*
 * Builds the grid's view and carries out what acts on the list as a whole: sorting, adding and
 * removing rows, the export, and choosing and storing columns. The cursor holds the rows and the
 * current row, while the view holds the column layout, so the methods change one of these and keep
 * only the column, the sort mark and the open box themselves. Actions that change rows or their
 * order leave the open cell first, since its box belongs to one record. The view must be built
 * before anything that asks for shown columns or the layout.
 */
#include "ui/grid/kh_grid.h"

#include "frame/kh.h"
#include "platform/xbase/memory_rows.h"
#include "ui/controls/box.h"
#include "ui/grid/grid_dialogs.h"
#include "ui/grid/grid_view.h"
#include "ui/logic/list_export.h"
#include "ui/windows/frm_parent.h"

namespace vorn {
namespace {

// An empty order stands for the record number, so it needs an explicit key before it can be turned
// round. Every key is flipped: name ascending, date descending becomes name descending, date
// ascending.
Order reversed(Order order) {
    if (order.empty())
        order.emplace_back([](const Row& row) { return Value(row.number()); });
    for (SortKey& key : order)
        key.descending = !key.descending;
    return order;
}

}

KhGrid::KhGrid(Cursor& cursor, GridColumns columns) : cursor_(cursor), columns_(std::move(columns)) {
    setObjectName("grid");
    growth_ = Qt::Horizontal | Qt::Vertical;
    for (const GridColumn& column : columns_)
        if (column.editor_)
            column.editor_->setParent(this);
}

QWidget* KhGrid::build() {
    for (GridColumn& column : columns_) {
        if (!column.editor_)
            continue;
        column.editor_->attach(form(), this);
        if (const auto* box = dynamic_cast<Box*>(column.editor_))
            column.picture_ = box->picture_text();
    }
    view_ = new GridView(*this);
    for (const GridColumn& column : columns_)
        if (column.editor_)
            view_->adopt_editor(*column.editor_->widget());
    // The saved layout is applied to the view's own, so this has to wait until the view exists.
    if (povol_load_cfg_)
        load_cfg();

    // The guarded pointer turns null if Qt deletes the view while the cursor still reports
    // changes.
    listening_ = cursor_.listen([view = QPointer(view_)](Cursor::Change change) {
        if (change == Cursor::Change::List && view)
            view->note_new_list();
    });
    return view_;
}

// Requeries only when the revision of the rows differs from the one last seen; the first call
// always does, as nothing is remembered yet. Having no current row in a filled list is a state of
// its own, which is noted before the requery and put back after it.
void KhGrid::follow_rows() {
    const std::uint64_t revision = cursor_.rows().revision();
    if (std::exchange(revision_, revision) == revision)
        return;
    const bool stands_behind_last = !cursor_.has_row() && cursor_.size() > 0;
    cursor_.requery();
    if (stands_behind_last)
        cursor_.move_to(-1);
}

// While a leave rule runs, the rows are not requeried and the open box is neither refreshed nor
// closed, because the leaving code still works with it.
void KhGrid::show_value() {
    if (!is_leaving_)
        follow_rows();
    // When the current column has been hidden, the first shown one takes over. With all columns
    // hidden the current one stays.
    if (const std::vector<int> shown = view_->shown_columns(); !shown.empty() && !std::ranges::count(shown, column_)) {
        close_editor();
        column_ = shown.front();
    }
    if (editing_ && !is_leaving_) {
        editing_->refresh();
        // The record number is compared, not the position, so the box also closes when another
        // record has come under it. No leave rule runs here and unfinished typing is dropped.
        if (!has_focus() || is_read_only() || !cursor_.has_row() || cursor_.row().number() != edited_record_)
            close_editor();
    }
    view_->synchronize();
}

int KhGrid::column_of(const QString& field) const {
    const auto found = std::ranges::find(columns_, field.toUpper(), &GridColumn::name);
    return found == columns_.end() ? -1 : int(found - columns_.begin());
}

// A grid meant for viewers too ignores a read-only form, but its own condition still locks it.
bool KhGrid::is_read_only() const {
    return (read_only_when_ && read_only_when_()) || (form().is_read_only() && !for_viewers_);
}

QString KhGrid::header_text(int column) const {
    const char* mark = column != sorted_ ? "" : kh_order_desc_ ? "> " : "< ";
    return mark + form().translated(columns_[column].head());
}

void KhGrid::reorder(int number) {
    const GridColumn& column = columns_[number];
    const bool is_same = std::exchange(sorted_, number) == number;
    // An alternating column starts ascending and turns on each repeated call: ascending,
    // descending, ascending. Coming from another column starts it afresh.
    kh_order_desc_ =
        column.sorting_ == Sorting::Alternating ? is_same && !kh_order_desc_ : column.sorting_ == Sorting::Descending;
    const Order order = column.order_.value_or(Order{column.value().sort_key()});
    cursor_.set_order(kh_order_desc_ ? reversed(order) : order);
}

void KhGrid::clear_sort() {
    sorted_ = -1;
    kh_order_desc_ = false;
    cursor_.set_order({});
}

// Leaving the cell is tried last, so a refused sort leaves the open box alone.
void KhGrid::header_clicked(int column) {
    if (!columns_[column].order_ || !has_focus())
        return;
    perform([&] {
        if (cursor_.size() == 0)
            kh().notice(kh().tx("Tabulka neobsahuje záznamy ... "));
        else if (sortable_when_ && !sortable_when_())
            kh().notice(kh().tx("Data nelze přetřídit ... "));
        else if (leave_cell(Key::Mouse))
            reorder(column);
    });
}

void KhGrid::header_menu_requested(int column) {
    perform([&] {
        if (!has_focus() || !leave_cell(Key::Mouse))
            return;
        if (column >= 0 && columns_[column].header_menu_)
            columns_[column].header_menu_();
        else
            prave_tl();
    });
}

void KhGrid::menu_requested() {
    // The menu may delete the line, so a half-typed code must not open its lookup first.
    if (!has_focus() || !leave_cell(menu_ ? Key::Escape : Key::Command))
        return;
    if (menu_)
        menu_();
    else
        search();
}

void KhGrid::search() {
    hledej(kh(), cursor_, columns_[column_]);
}

void KhGrid::add_row() {
    Row blank = cursor_.rows().blank();
    if (prepare_)
        prepare_(blank);
    cursor_.append(blank);
}

void KhGrid::append_row() {
    leave_cell(Key::Escape);
    add_row();
    column_ = 0;
    focus();
}

// The record number is read after the cell is left, as a leave rule may move the cursor. Rows that
// are not in memory make the cast throw.
void KhGrid::insert_row() {
    if (!cursor_.has_row())
        return append_row();
    leave_cell(Key::Escape);
    const RecordNumber before = cursor_.row().number();
    Row blank = cursor_.rows().blank();
    if (prepare_)
        prepare_(blank);
    dynamic_cast<MemoryRows&>(cursor_.rows()).insert(before, blank);
    cursor_.requery();
    cursor_.move_to_record(before);
    column_ = 0;
    focus();
}

void KhGrid::remove_row() {
    leave_cell(Key::Escape);
    if (cursor_.has_row())
        cursor_.remove();
    focus();
}

void KhGrid::tick_all(const Field<bool>& field, bool ticked) {
    for (Row& row : cursor_.rows().rows(cursor_.filter()))
        cursor_.rows().update(row.set(field, ticked));
    focus();
}

void KhGrid::export_rows() {
    ListExport list{form().windowTitle(), cursor_.rows(), cursor_.filter()};
    for (const int column : view_->shown_columns())
        list.columns.push_back({header_text(column), columns_[column].value()});
    export_list(kh(), list);
    focus();
}

void KhGrid::prave_tl() {
    if (xx_zakaz_sloupcu_)
        return;
    // The layout is indexed by declared column number, the choices by place on the screen. With
    // columns 2 and 0 offered in that order, the first choice goes to layout[2]. Columns not
    // offered keep their visibility.
    GridLayout layout = view_->column_layout();
    std::vector<int> offered = view_->arranged_columns();
    std::erase_if(offered, [&](int column) { return !columns_[column].is_offered(); });
    std::vector<ColumnChoice> choices;
    for (const int column : offered)
        choices.push_back({form().translated(columns_[column].head()), layout[column].visible});
    if (!fmgrid(kh(), choices))
        return;
    for (int index = 0; const int column : offered)
        layout[column].visible = choices[index++].is_shown;
    // Saving reads the layout back from the view, so the view must get it first.
    view_->set_column_layout(layout);
    save();
}

LayoutStore KhGrid::layout_store() const {
    const auto* work_form = dynamic_cast<const FrmParent*>(&form());
    return {form().objectName(), work_form ? work_form->cfg_name : QString(), objectName()};
}

void KhGrid::load_cfg() {
    if (xx_zakaz_sloupcu_)
        return;
    GridLayout layout = view_->column_layout();
    apply_layout_text(layout_store().load(kh()), layout);
    // A grid without columns would have no header to bring them back by.
    if (std::ranges::any_of(layout, &ColumnLayout::visible))
        view_->set_column_layout(layout);
}

void KhGrid::save() {
    if (!xx_zakaz_sloupcu_)
        layout_store().save(kh(), layout_text(view_->column_layout()));
}

KhGrid& grid(Cursor& cursor, GridColumns columns) {
    return *new KhGrid(cursor, std::move(columns));
}

}
