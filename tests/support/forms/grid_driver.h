#pragma once

#include "support/forms/form_driver.h"

class QTableView;

namespace vorn {

class KhGrid;

/// Works a grid with the mouse and reads what it shows. A column is known by its field or its header, and rows are
/// counted from 0. Keys go through the form's driver.
class GridDriver {
public:
    explicit GridDriver(FormDriver form, QString name = "grid") : form_(form), name_(std::move(name)) {}

    GridDriver& click(int row, const QString& column, Qt::MouseButton button = Qt::LeftButton);
    GridDriver& double_click(int row, const QString& column);
    /// Clicks whatever lies over the cell, as the user's mouse does: the open box of the current cell, if it is that.
    GridDriver& click_on_top(int row, const QString& column);
    GridDriver& click_header(const QString& column, Qt::MouseButton button = Qt::LeftButton);
    /// Clicks the first row whose cell reads so; throws when there is none.
    GridDriver& go_to(const QString& column, const QString& text);

    /// A tick reads "x".
    QString text(int row, const QString& column) const;
    /// The column from top to bottom.
    QStringList texts(const QString& column) const;
    /// Of the shown columns, from left to right.
    QStringList headers() const;
    int row_count() const;
    /// -1 without a current row.
    int current_row() const;
    /// The field of the current column.
    QString current_column() const;

    KhGrid& grid() const;
    QTableView& view() const;

private:
    int column_number(const QString& column) const;
    QPoint reach(int row, const QString& column);

    FormDriver form_;
    QString name_;
};

}
