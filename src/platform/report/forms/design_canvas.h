#pragma once

#include "platform/report/layout_editor.h"

#include <QWidget>

namespace vorn::reports {

/// The designer's drawing board: the bands one below the other, worked with the mouse and the arrow keys.
class DesignCanvas final : public QWidget {
public:
    explicit DesignCanvas(LayoutEditor& editor);

    /// Takes over the editor's state.
    void refresh();
    void zoom_by(double factor);
    /// Where a point of a band lies on the canvas.
    QPoint to_canvas(LayoutEditor::BandAddress band, QPointF millimetres) const;

    std::function<void()> on_double_click = [] {};

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override { on_double_click(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// A band on the canvas, or the bare heading of a section that has none.
    struct Strip {
        LayoutEditor::BandAddress address;
        const Band* band;
        QString heading; ///< Only the first of a section has one.
        QRectF area;
    };
    enum class Drag { None, Move, Resize, BandHeight, Lasso };

    const Strip* strip_at(QPointF point) const;
    const Strip& strip_of(LayoutEditor::BandAddress address) const;
    QRectF on_canvas(const Strip& strip, const QRectF& rect) const;
    bool is_covered(const Strip& strip, int index) const;
    std::optional<int> item_at(const Strip& strip, QPointF point) const;
    /// The edges of the one selected item that lie under the point.
    Qt::Edges edges_at(QPointF point) const;
    bool is_on_band_edge(QPointF point) const;
    QPointF dragged() const;
    QRectF dragged_rect(QRectF rect) const;
    void paint_strip(QPainter& painter, const Strip& strip) const;
    void paint_item(QPainter& painter, const Item& item, const QRectF& rect) const;
    void paint_selection(QPainter& painter) const;
    void finish_drag();

    LayoutEditor& editor_;
    std::vector<Strip> strips_;
    double scale_ = 4.4; ///< Pixels to a millimetre.
    Drag drag_ = Drag::None;
    Qt::Edges edges_;
    QPointF pressed_, pointer_;
};

}
