#pragma once

#include "platform/xbase/row.h"
#include "ui/logic/grid_layout.h"

#include <QTableView>

namespace vorn {

class KhGrid;

/// The widget of a grid. It reads and draws only the rows on the screen, keeps no current cell of its own, and tells
/// the grid what the mouse does.
class GridView final : public QTableView {
public:
    explicit GridView(KhGrid& grid);

    /// Shows the grid as it is now.
    void synchronize();
    /// The cursor's list was taken afresh: the current row will keep its place on the screen.
    void note_new_list() { has_new_list_ = true; }

    void adopt_editor(QWidget& editor);
    /// Lays an editor over the current cell; null takes it away.
    void show_editor(QWidget* editor);

    const GridLayout& column_layout() const { return layout_; }
    void set_column_layout(GridLayout layout);
    /// All columns from left to right.
    std::vector<int> arranged_columns() const;
    /// Those of them that are not hidden.
    std::vector<int> shown_columns() const;
    int rows_on_screen() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Model;
    class Painter;

    /// Null for a row that cannot be read.
    const Row* row_at(int position) const;
    /// For a fault caught while painting, where nothing may be thrown.
    void note_fault(const std::exception& fault) const;
    std::optional<QColor> colour_of(const Row& row, int column, int role) const;

    void set_up_header();
    int designed_width(int column) const;
    int stretching_column() const;
    void arrange();
    void user_arranged();
    void reveal_current_cell();
    void place_editor();
    int height_for(int rows) const;

    KhGrid& grid_;
    Model* model_;
    GridLayout layout_;
    QWidget* editor_ = nullptr;
    int stretching_ = -1;
    bool is_arranging_ = false;
    bool is_rearranged_ = false;
    bool has_new_list_ = false;
    /// The position and the column last brought into view.
    std::optional<std::pair<int, int>> revealed_;

    mutable int read_position_ = -1;
    mutable Row read_row_;
    mutable bool has_logged_bug_ = false;
};

}
