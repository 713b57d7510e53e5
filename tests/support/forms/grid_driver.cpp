/*
 * Turns a row and a column name into a point of the grid's view and sends real mouse events there.
 * The grid and its view are looked up anew through the form's driver on each call, so no pointer
 * to them is kept. Cell clicks get their point from `reach`, and events are settled before a click
 * returns. Reading goes through the model, so rows scrolled out of sight count too.
 */
#include "support/forms/grid_driver.h"

#include "platform/base/error.h"
#include "ui/grid/kh_grid.h"

#include <QHeaderView>
#include <QTest>

namespace vorn {

KhGrid& GridDriver::grid() const {
    return form_.control<KhGrid>(name_);
}

QTableView& GridDriver::view() const {
    return *static_cast<QTableView*>(grid().widget());
}

// A field name wins over a header that reads the same. The number serves both as the index in
// `columns()` and as the model's column.
int GridDriver::column_number(const QString& column) const {
    if (const int of_field = grid().column_of(column); of_field >= 0)
        return of_field;
    const auto found = std::ranges::find(grid().columns(), column, &GridColumn::head);
    if (found == grid().columns().end())
        throw Error("The grid has no column " + column);
    return int(found - grid().columns().begin());
}

// Scrolls before it measures, because `visualRect` depends on the scroll position.
QPoint GridDriver::reach(int row, const QString& column) {
    const QModelIndex cell = view().model()->index(row, column_number(column));
    if (!cell.isValid() || !view().isVisible() || view().isColumnHidden(cell.column()))
        throw Error(QString("The cell %1 of row %2 is not shown").arg(column).arg(row));
    view().scrollTo(cell);
    return view().visualRect(cell).center();
}

GridDriver& GridDriver::click(int row, const QString& column, Qt::MouseButton button) {
    QTest::mouseClick(view().viewport(), button, {}, reach(row, column));
    settle_events();
    return *this;
}

GridDriver& GridDriver::double_click(int row, const QString& column) {
    click(row, column);
    // The point is worked out again, since the first click may have scrolled the view.
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, reach(row, column));
    settle_events();
    return *this;
}

GridDriver& GridDriver::click_on_top(int row, const QString& column) {
    const QPoint point = reach(row, column);
    QWidget* viewport = view().viewport();
    QWidget* top = viewport->childAt(point);
    if (!top)
        top = viewport;
    // The event needs the point in the coordinates of the widget that takes it.
    QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(viewport, point));
    settle_events();
    return *this;
}

GridDriver& GridDriver::click_header(const QString& column, Qt::MouseButton button) {
    const QHeaderView& header = *view().horizontalHeader();
    const int number = column_number(column);
    // A section that starts at 120 and is 80 wide is clicked at 160.
    const QPoint middle(header.sectionViewportPosition(number) + header.sectionSize(number) / 2, header.height() / 2);
    QTest::mouseClick(header.viewport(), button, {}, middle);
    settle_events();
    return *this;
}

GridDriver& GridDriver::go_to(const QString& column, const QString& text) {
    // Without a match `indexOf` gives -1, for which `reach` finds no valid cell and throws.
    return click(int(texts(column).indexOf(text)), column);
}

QString GridDriver::text(int row, const QString& column) const {
    const QModelIndex cell = view().model()->index(row, column_number(column));
    // A cell without a check state converts to 0, which is unchecked, and so reads as its text.
    return cell.data(Qt::CheckStateRole).toInt() == Qt::Checked ? "x" : cell.data().toString();
}

QStringList GridDriver::texts(const QString& column) const {
    QStringList cells;
    for (int row = 0; row < row_count(); ++row)
        cells << text(row, column);
    return cells;
}

QStringList GridDriver::headers() const {
    const QHeaderView& header = *view().horizontalHeader();
    QStringList captions;
    for (int place = 0; place < header.count(); ++place)
        if (const int column = header.logicalIndex(place); !header.isSectionHidden(column))
            captions << header.model()->headerData(column, Qt::Horizontal).toString();
    return captions;
}

int GridDriver::row_count() const {
    return view().model()->rowCount();
}

int GridDriver::current_row() const {
    return grid().cursor().position();
}

QString GridDriver::current_column() const {
    return grid().columns()[grid().current_column()].name();
}

}
