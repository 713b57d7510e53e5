/*
 * Supplies the cells and headers of a grid to the toolkit and paints them. The model stores just a
 * row count: a request for a cell reads the row through the view and the content through the
 * column's declaration. The painter asks the model for colours, tick and text, but takes the
 * current cell and the focus from the grid, not from the toolkit's selection.
 */
#include "ui/grid/grid_model.h"

#include "ui/grid/kh_grid.h"

#include <QPainter>

namespace vorn {
namespace {

constexpr int focused_row_opacity = 70;
constexpr int resting_row_opacity = 40;

// The type of the blank value decides, so a header and the cells below it line up the same way.
Qt::Alignment alignment_of(const GridColumn& column) {
    const Value blank = column.value().blank();
    return Qt::AlignVCenter | (blank.is_number()    ? Qt::AlignRight
                               : blank.is_logical() ? Qt::AlignHCenter
                                                    : Qt::AlignLeft);
}

}

// Rows are added or removed at the end, wherever the data really changed: going from 10 to 12
// announces rows 10 and 11, going from 12 to 9 announces rows 9 to 11. The toolkit needs the count
// to change between the begin and end calls. Changed contents are not announced here; synchronize
// repaints the view for them.
void GridView::Model::set_row_count(int count) {
    // A reset would lose the place to which the user has scrolled.
    if (count > row_count_) {
        beginInsertRows({}, row_count_, count - 1);
        row_count_ = count;
        endInsertRows();
    } else if (count < row_count_) {
        beginRemoveRows({}, count, row_count_ - 1);
        row_count_ = count;
        endRemoveRows();
    }
}

int GridView::Model::columnCount(const QModelIndex&) const {
    return int(view_.grid_.columns().size());
}

QVariant GridView::Model::data(const QModelIndex& index, int role) const {
    // Null means that the position is out of range or that the row could not be read. The cell
    // then stays empty.
    const Row* row = view_.row_at(index.row());
    if (!row)
        return {};
    const GridColumn& column = view_.grid_.columns()[index.column()];
    // Nothing may be thrown through the toolkit's painting.
    try {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return column.text_of(*row);
        if (role == Qt::CheckStateRole && column.value().blank().is_logical())
            return column.value()(*row).to_bool() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::BackgroundRole || role == Qt::ForegroundRole)
            if (const auto colour = view_.colour_of(*row, index.column(), role))
                return *colour;
    } catch (const std::exception& fault) {
        // A failed cell shows question marks as its text; for the other roles it falls through to
        // the empty value, so it has no colour and no tick.
        view_.note_fault(fault);
        if (role == Qt::DisplayRole)
            return "???";
    }
    return {};
}

QVariant GridView::Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const KhGrid& grid = view_.grid_;
    if (role == Qt::DisplayRole)
        return grid.header_text(section);
    if (role == Qt::TextAlignmentRole)
        return int(alignment_of(grid.columns()[section]));
    if (role != Qt::FontRole)
        return {};
    // Bold is the sign of a header that sorts.
    QFont font = view_.font();
    // designed_width measures the header text with this font, so a change here also changes the
    // column widths.
    font.setBold(grid.columns()[section].order_.has_value());
    font.setUnderline(section == grid.sorted_column());
    return font;
}

// The layers go from bottom to top: the colour of a rule, the mark of the current row, the tick or
// text, and last the frame of the current cell. Another order would let the fills cover the
// contents.
void GridView::Painter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const KhGrid& grid = view_.grid_;
    if (const QVariant colour = index.data(Qt::BackgroundRole); colour.isValid())
        painter->fillRect(option.rect, colour.value<QColor>());

    const bool is_current_row = index.row() == grid.cursor().position();
    // Taken from the active palette, so the mark keeps its colour when the window is inactive.
    const QColor accent = view_.palette().color(QPalette::Active, QPalette::Highlight);
    if (is_current_row) {
        QColor mark = accent;
        mark.setAlpha(grid.has_focus() ? focused_row_opacity : resting_row_opacity);
        painter->fillRect(option.rect, mark);
    }

    if (const QVariant tick = index.data(Qt::CheckStateRole); tick.isValid()) {
        paint_tick(*painter, option.rect, tick.toInt() == Qt::Checked);
    } else {
        const QVariant colour = index.data(Qt::ForegroundRole);
        const QRect room = option.rect.adjusted(padding, 0, -padding, 0);
        painter->setPen(colour.isValid() ? colour.value<QColor>() : view_.palette().color(QPalette::Text));
        painter->drawText(room, alignment_of(grid.columns()[index.column()]),
                          option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, room.width()));
    }

    if (is_current_row && index.column() == grid.current_column() && grid.has_focus()) {
        painter->setPen(accent);
        // An outline one pixel wide reaches a pixel past the right and bottom of its rectangle, so
        // the rectangle is shrunk to keep the frame inside the cell.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
}

void GridView::Painter::paint_tick(QPainter& painter, const QRect& cell, bool is_ticked) const {
    QStyleOptionButton box;
    box.palette = view_.palette();
    // The box is drawn as enabled even where the user may not tick it.
    box.state = QStyle::State_Enabled | (is_ticked ? QStyle::State_On : QStyle::State_Off);
    const int side = view_.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    box.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, cell);
    view_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
}

}
