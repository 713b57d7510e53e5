#pragma once

#include "ui/grid/grid_view.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace vorn {

/// The cells of a grid as the toolkit asks for them.
class GridView::Model final : public QAbstractTableModel {
public:
    explicit Model(GridView& view) : QAbstractTableModel(&view), view_(view) {}

    void set_row_count(int count);
    int rowCount(const QModelIndex& = {}) const override { return row_count_; }
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    GridView& view_;
    int row_count_ = 0;
};

/// Draws a cell. The mark of the current row is translucent, so that colours with a meaning show through it.
class GridView::Painter final : public QStyledItemDelegate {
public:
    static constexpr int padding = 5;

    explicit Painter(GridView& view) : QStyledItemDelegate(&view), view_(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paint_tick(QPainter& painter, const QRect& cell, bool is_ticked) const;

    GridView& view_;
};

}
