/*
 * Shows the rows of a grid as a table in which the grid's cursor, not the toolkit's selection,
 * decides what is current. Mouse events become calls on the grid, and synchronize brings row
 * count, widths, scrolling and painting into line with the cursor. layout_ holds the place, width
 * and visibility of the columns: arrange applies it, and user_arranged reads the user's changes
 * back and has them saved. One edit box at a time may lie over the current cell, and place_editor
 * has to run after whatever moves that cell.
 */
#include "ui/grid/grid_view.h"

#include "frame/error_log.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "ui/grid/grid_model.h"
#include "ui/grid/kh_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

namespace vorn {
namespace {

constexpr int row_padding = 8;
constexpr int narrowest_column = 16;
constexpr int pick_icon_width = 24;
constexpr int widest_hint = 1240;
constexpr int narrowest_hint = 280;
constexpr int fewest_rows = 3;
constexpr QRgb unenterable_background = qRgb(240, 240, 240);
constexpr auto header_style = "QHeaderView::section { background: palette(window); padding: 3px 4px; border: none;"
                              "border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid) }";

// Searches from the end and stops at the first hit. With red for all rows declared before green
// for paid ones, a paid row gives green and the others red. A rule without a condition applies to
// each row.
std::optional<QColor> last_that_applies(const std::vector<ColourRule>& rules, const Row& row) {
    for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule)
        if (!rule->applies || rule->applies(row))
            return QColor(rule->colour);
    return {};
}

}

// The model is set before the widths are worked out, because designed_width asks it for the header
// font. The layout gets one entry for each column the grid has at this moment, so the columns must
// be declared before the view is made.
GridView::GridView(KhGrid& grid) : grid_(grid), model_(new Model(*this)) {
    setModel(model_);
    setItemDelegate(new Painter(*this));
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setAlternatingRowColors(!grid.is_for_entry());
    setContextMenuPolicy(Qt::PreventContextMenu);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + row_padding);
    set_up_header();

    // Positions count from 1, while column numbers count from 0.
    for (int column = 0; column < model_->columnCount(); ++column)
        layout_.push_back({column + 1, designed_width(column), true});
    stretching_ = stretching_column();
    arrange();
}

void GridView::set_up_header() {
    QHeaderView* header = horizontalHeader();
    header->setVisible(grid_.has_header_);
    header->setStyleSheet(header_style);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(narrowest_column);
    header->setSectionsMovable(!grid_.xx_zakaz_sloupcu_);
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { grid_.header_clicked(column); });
    // The signal also comes when set_column_layout moves sections, and is_arranging_ keeps those
    // moves from passing for the user's.
    connect(header, &QHeaderView::sectionMoved, this, [this] { is_rearranged_ |= !is_arranging_; });
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // Hiding a section is reported as a resize to 0. Stored, that would lose the width the
        // column needs when it is shown again.
        if (is_arranging_ || width == 0)
            return;
        layout_[column].width = width;
        // A column that the user has sized stops stretching, or the next arrange would add the
        // spare room to the chosen width.
        stretching_ = column == stretching_ ? -1 : stretching_;
        is_rearranged_ = true;
        place_editor();
    });
}

int GridView::designed_width(int number) const {
    const GridColumn& column = grid_.columns()[number];
    const bool is_text = column.value().blank().is_text();
    // A short code may be all wide capitals; longer texts average out.
    const int reserve = is_text ? 1 : 0;
    // A text field of 3 characters gets the width of 4 zeros. The larger of contents and header
    // then gets 14 more pixels, twice the padding of 5 and 4 over. A sorting header is measured
    // with a two-character prefix.
    int contents = fontMetrics().horizontalAdvance(QString(column.characters() + reserve, u'0'));
    if (column.editor_)
        contents += column.editor_->widget()->actions().isEmpty() ? Painter::padding : pick_icon_width;
    const QFontMetrics header_font(model_->headerData(number, Qt::Horizontal, Qt::FontRole).value<QFont>());
    const int head = header_font.horizontalAdvance((column.order_ ? "< " : "") + grid_.header_text(number));
    return std::max(contents, grid_.has_header_ ? head : 0) + 2 * Painter::padding + 4;
}

// A column marked to stretch outbids the rest; otherwise the widest offered text column wins, and
// the first of equals. With a number column and texts of 10 and 30 characters the result is 2, the
// index of the last. Without a candidate it is -1, which matches no column in arrange.
int GridView::stretching_column() const {
    const auto claim = [](const GridColumn& column) {
        if (column.stretches_)
            return std::numeric_limits<int>::max();
        return column.is_offered() && column.value().blank().is_text() ? column.characters() : 0;
    };
    const auto found = std::ranges::max_element(grid_.columns(), {}, claim);
    return found != grid_.columns().end() && claim(*found) > 0 ? int(found - grid_.columns().begin()) : -1;
}

// The layout must have an entry for each column, with the positions 1 to the number of columns
// used once each, since arranged_columns uses them as indexes.
void GridView::set_column_layout(GridLayout layout) {
    layout_ = std::move(layout);
    const QScopedValueRollback busy(is_arranging_, true);
    // Places are filled from the left, so a later move does not disturb those already filled. The
    // visual index is asked for anew each time because every move shifts other sections.
    for (int place = 0; const int column : arranged_columns())
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(column), place++);
    arrange();
}

// Turns places by column into columns by place: positions 2, 3, 1 give the columns 2, 0, 1.
std::vector<int> GridView::arranged_columns() const {
    std::vector<int> columns(layout_.size());
    for (int column = 0; column < int(layout_.size()); ++column)
        columns[layout_[column].position - 1] = column;
    return columns;
}

std::vector<int> GridView::shown_columns() const {
    std::vector<int> columns = arranged_columns();
    std::erase_if(columns,
                  [&](int column) { return !layout_[column].visible || !grid_.columns()[column].is_offered(); });
    return columns;
}

// In a viewport of 600 pixels, columns of 100 and 200 leave 300 spare, and a stretching second
// column is set to 500. layout_ keeps the 200, so repeated calls do not make the column grow. When
// the columns are too wide the spare room counts as 0.
void GridView::arrange() {
    const QScopedValueRollback busy(is_arranging_, true);
    const std::vector<int> shown = shown_columns();
    int spare = viewport()->width();
    for (const int column : shown)
        spare -= layout_[column].width;
    for (int column = 0; column < int(layout_.size()); ++column) {
        setColumnHidden(column, std::ranges::count(shown, column) == 0);
        setColumnWidth(column, layout_[column].width + (column == stretching_ ? std::max(spare, 0) : 0));
    }
    place_editor();
}

void GridView::user_arranged() {
    // Most releases of the mouse over the header change nothing, and then nothing is saved.
    // Clearing the flag also lets synchronize and resizeEvent arrange again, which they leave
    // alone while a change is pending. The widths are in layout_ already; the places are read
    // here.
    if (!std::exchange(is_rearranged_, false))
        return;
    for (int column = 0; column < int(layout_.size()); ++column)
        layout_[column].position = horizontalHeader()->visualIndex(column) + 1;
    grid_.perform([this] { grid_.save(); });
}

void GridView::synchronize() {
    const Cursor& cursor = grid_.cursor();
    // Taken before the row count changes, because that can move the scroll bar.
    const int screen_row = revealed_ ? revealed_->first - verticalScrollBar()->value() : -1;
    read_position_ = -1;
    model_->set_row_count(cursor.size());
    if (!is_rearranged_)
        arrange();
    // After a new list the current row stays at the same height on the screen. If row 50 was shown
    // under top row 45, it stood 5 rows down, so a new position of 200 scrolls to 195. A shift of
    // one row or none is left to reveal_current_cell.
    if (std::exchange(has_new_list_, false) && revealed_) {
        // The scroll bar needs its new range first, or it would cut the value down to the old one.
        updateGeometries();
        const bool is_same_place = revealed_->first == cursor.position();
        if (!is_same_place && cursor.has_row() && screen_row >= 0 && screen_row < rows_on_screen() &&
            std::abs(revealed_->first - cursor.position()) > 1)
            verticalScrollBar()->setValue(cursor.position() - screen_row);
    }
    // Scrolls just when the current cell has changed, so a plain refresh does not undo the user's
    // scrolling.
    if (revealed_ != std::pair(cursor.position(), grid_.current_column()))
        reveal_current_cell();
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void GridView::reveal_current_cell() {
    // A hidden view has no reliable size yet. revealed_ stays unset, and showEvent makes up for
    // the first call.
    if (!isVisible())
        return;
    const int position = grid_.cursor().position();
    const bool is_first_time = !revealed_;
    revealed_ = {position, grid_.current_column()};
    updateGeometries();

    QScrollBar& rows = *verticalScrollBar();
    const int page = rows_on_screen();
    // The top row that needs the least scrolling: with 10 rows on the screen, top row 0 and
    // position 12 it is 3. rows_on_screen gives at least 1, which keeps the lower bound from
    // passing the upper.
    const int nearest_top = std::clamp(rows.value(), position - page + 1, position);
    const bool is_far = std::abs(nearest_top - rows.value()) > (is_first_time ? 0 : page);
    // After a jump of more than a page, the row is put a third of the way down so that rows before
    // it are visible: position 100 with a page of 10 gives top row 97. Without a current row the
    // view goes to the end.
    rows.setValue(position < 0 ? rows.maximum() : is_far ? position - page / 3 : nearest_top);

    const int left = horizontalHeader()->sectionPosition(grid_.current_column());
    const int right = left + columnWidth(grid_.current_column());
    QScrollBar& pixels = *horizontalScrollBar();
    // The right edge is brought into view first and the left edge has the last word, so a cell
    // wider than the viewport shows its beginning.
    pixels.setValue(std::min(std::max(pixels.value(), right - viewport()->width()), left));
    place_editor();
}

int GridView::rows_on_screen() const {
    return std::max(viewport()->height() / verticalHeader()->defaultSectionSize(), 1);
}

// Keeps the last row read, since painting asks for the same row many times. The pointer refers to
// that one buffer, and a call for another position overwrites it. synchronize and paintEvent
// discard the buffer so that changed data is read again.
const Row* GridView::row_at(int position) const {
    // The rows may have been emptied under a grid that is repainted behind a dialog.
    try {
        if (position < 0 || position >= grid_.cursor().size())
            return nullptr;
        if (position != read_position_)
            read_row_ = grid_.cursor().at(position);
    } catch (const std::exception& fault) {
        note_fault(fault);
        return nullptr;
    }
    read_position_ = position;
    return &read_row_;
}

void GridView::note_fault(const std::exception& fault) const {
    // An operating error, such as rows emptied under the grid, leaves a cell unread. A bug is logged with where it
    // arose, once: every repaint would meet it again.
    if (has_logged_bug_ || dynamic_cast<const Error*>(&fault))
        return;
    has_logged_bug_ = true;
    log_error(grid_.kh().station(), {error_code(fault), QString::fromUtf8(fault.what()), fault_place(fault, "Tabulka")},
              true);
}

std::optional<QColor> GridView::colour_of(const Row& row, int number, int role) const {
    const GridColumn& column = grid_.columns()[number];
    if (role == Qt::ForegroundRole)
        return last_that_applies(column.text_colours_, row);
    // The column's own rules come before those of the whole grid. as_const gives both pointers the
    // same type, which the braced list needs.
    for (const auto* rules : {&column.backgrounds_, &std::as_const(grid_).backgrounds_})
        if (const auto colour = last_that_applies(*rules, row))
            return colour;
    if (grid_.is_for_entry() && !grid_.is_editable(number))
        return QColor(unenterable_background);
    return {};
}

void GridView::adopt_editor(QWidget& editor) {
    // As a child of the viewport the box shares its coordinates with the cells and is clipped at
    // its edges.
    editor.setParent(viewport());
    editor.setContextMenuPolicy(Qt::PreventContextMenu);
    editor.installEventFilter(this);
    editor.hide();
}

void GridView::show_editor(QWidget* editor) {
    const QWidget* focused = window()->focusWidget();
    // Found out before anything changes, so that the focus moves to the new box if the grid had it
    // and is not taken from another control otherwise.
    const bool holds_focus = focused == this || isAncestorOf(focused);
    QWidget* previous = std::exchange(editor_, editor);
    setFocusProxy(editor);
    if (editor) {
        place_editor();
        editor->show();
    }
    if (holds_focus)
        setFocus();
    // The old box is hidden last, because hiding a box that still has the focus would make the
    // toolkit pass it elsewhere. Null for the new box just removes the old one.
    if (previous && previous != editor)
        previous->hide();
}

void GridView::place_editor() {
    if (!editor_)
        return;
    const QRect cell = visualRect(model_->index(grid_.cursor().position(), grid_.current_column()));
    // Without a current row the cell's rectangle is empty, and the box is kept at one pixel at
    // least.
    editor_->setFixedSize(cell.size().expandedTo({1, 1}));
    editor_->move(cell.topLeft());
}

int GridView::height_for(int rows) const {
    const int header = grid_.has_header_ ? horizontalHeader()->sizeHint().height() : 0;
    return header + rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
}

QSize GridView::sizeHint() const {
    int width = verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (const int column : shown_columns())
        width += layout_[column].width;
    return {std::clamp(width, narrowest_hint, widest_hint), height_for(grid_.lines_)};
}

QSize GridView::minimumSizeHint() const {
    return {narrowest_hint, height_for(std::min(fewest_rows, grid_.lines_))};
}

// The base class is not called, so the toolkit neither selects nor moves a current cell of its
// own.
void GridView::mousePressEvent(QMouseEvent* event) {
    if (const QModelIndex cell = indexAt(event->pos()); cell.isValid())
        grid_.cell_pressed(cell.row(), cell.column(), event->button() == Qt::LeftButton);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        grid_.perform([this] { grid_.menu_requested(); });
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->pos());
    if (!cell.isValid() || event->button() != Qt::LeftButton)
        return;
    // The false marks this as no plain left click, since the first press of the pair was already
    // reported as one.
    grid_.cell_pressed(cell.row(), cell.column(), false);
    const GridColumn& clicked = grid_.columns()[cell.column()];
    // The grid may have stayed on another row, and a double click must not act on that one. Ticks
    // and click actions have had their turn with the first press.
    if (cell.row() == grid_.cursor().position() && !clicked.tickable_ && !clicked.click_)
        grid_.perform([this] { grid_.cell_double_clicked(); });
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // An ignored key goes on to the parent, so the table's own navigation by arrows and letters
    // does not run.
    event->ignore();
}

void GridView::paintEvent(QPaintEvent* event) {
    read_position_ = -1;
    QTableView::paintEvent(event);
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (!is_rearranged_)
        arrange();
    // A lower window may have cut off the current row; a higher one cannot.
    if (revealed_ && event->size().height() < event->oldSize().height())
        reveal_current_cell();
}

void GridView::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (!revealed_)
        reveal_current_cell();
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    place_editor();
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    const bool is_release = event->type() == QEvent::MouseButtonRelease;
    // Null for other events, so the branches below test for a release before they use it.
    const auto* mouse = is_release ? static_cast<QMouseEvent*>(event) : nullptr;
    if (watched == horizontalHeader()->viewport() && is_release) {
        if (mouse->button() == Qt::RightButton)
            grid_.header_menu_requested(horizontalHeader()->logicalIndexAt(mouse->pos()));
        else // The header has yet to drop the column that is being dragged.
            QTimer::singleShot(0, this, [this] { user_arranged(); });
    } else if (watched == editor_ && is_release && mouse->button() == Qt::RightButton) {
        grid_.perform([this] { grid_.menu_requested(); });
        return true;
    } else if (watched == editor_ &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
               grid_.columns()[grid_.current_column()].click_) {
        // The box lies over the cell that was clicked before: a click in it is another click in the cell.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            grid_.perform([this] { grid_.click(); });
        // Swallowed for the other buttons and the second press as well, so the box does not react
        // and a double click runs the action once.
        return true;
    } else if (watched == editor_ && event->type() == QEvent::MouseButtonDblClick && editor_->actions().isEmpty()) {
        // Boxes with an action of their own are left out. The event still goes on to the box.
        grid_.perform([this] { grid_.cell_double_clicked(); });
    }
    return QTableView::eventFilter(watched, event);
}

}
