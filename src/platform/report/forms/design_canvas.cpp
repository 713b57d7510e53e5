/*
 * Shows the bands of the edited layout as strips, one below another, and turns mouse and keys into
 * calls of the LayoutEditor, which holds the layout and the selection. refresh() lays the strips
 * out in pixels; hit tests, painting and drags all go by them. Items are kept in millimetres from
 * the corner of their band, and scale_ converts between the two. A drag runs from press through
 * move to release: until the release it is merely painted, and then finish_drag() hands it to the
 * editor. The strips point to the editor's bands, so refresh() must follow any change that moves,
 * adds or removes bands.
 */
#include "platform/report/forms/design_canvas.h"

#include "platform/report/page.h"
#include "platform/report/text_meter.h"

#include <QPainter>

namespace vorn::reports {
namespace {

// Pixels.
constexpr double surround = 12;
constexpr double heading_height = 20;
// Also the zone below a band by which its height is dragged.
constexpr double band_gap = 5;
// Serves as the reach of an item's edges, half the side of a selection handle and the least
// distance that counts as a drag.
constexpr double grip = 3;

constexpr double grid = 0.5; // Millimetres.
constexpr QRgb selection_colour = 0xff1a6fd0;
constexpr QRgb outline_colour = 0xffc9ced6;

Qt::CursorShape cursor_for(Qt::Edges edges) {
    const bool across = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool along = edges & (Qt::TopEdge | Qt::BottomEdge);
    // Left with top and right with bottom lie on the same diagonal. For both pairs the two tests
    // agree, either both true or both false; for the other two corners they differ.
    if (across && along)
        return edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    return across ? Qt::SizeHorCursor : along ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

}

DesignCanvas::DesignCanvas(LayoutEditor& editor) : editor_(editor) {
    setObjectName("canvas");
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and the cursor could not
    // change over an edge.
    setMouseTracking(true);
    refresh();
}

// Lays the strips out from top to bottom. At a scale of 4 a first band 10 mm high begins at 12 +
// 20 = 32, ends at 72, and the next band of its section begins at 77. Pointers and references to
// earlier strips end here.
void DesignCanvas::refresh() {
    const double width = editor_.layout().width() * scale_;
    double y = surround;
    int section = 0;
    strips_.clear();
    for (const auto& [caption, bands] : editor_.sections()) {
        y += heading_height;
        // An empty section still gets one strip, without a band and without height, so that it can
        // be selected and items can be dropped on it.
        for (int index = 0; index < std::max(1, int(bands->size())); ++index) {
            const Band* band = bands->empty() ? nullptr : &(*bands)[index];
            const QRectF area(surround, y, width, band ? band->height * scale_ : 0);
            strips_.push_back({{section, index}, band, index == 0 ? caption : QString(), area});
            y = area.bottom() + band_gap;
        }
        ++section;
    }
    setFixedSize(int(width + 2 * surround), int(y + surround));
    update();
}

void DesignCanvas::zoom_by(double factor) {
    // The limits are in pixels per millimetre.
    scale_ = std::clamp(scale_ * factor, 2.0, 12.0);
    refresh();
}

const DesignCanvas::Strip* DesignCanvas::strip_at(QPointF point) const {
    // Strips run downwards, so the first one that ends below the point is taken. A heading
    // therefore belongs to the strip under it and the gap to the strip above it. The horizontal
    // position does not matter, and below the last gap there is none.
    const auto found =
        std::ranges::find_if(strips_, [&](const Strip& strip) { return point.y() < strip.area.bottom() + band_gap; });
    return found == strips_.end() ? nullptr : &*found;
}

const DesignCanvas::Strip& DesignCanvas::strip_of(LayoutEditor::BandAddress address) const {
    // The address must be one that refresh() has laid out; the result is not checked.
    return *std::ranges::find(strips_, address, &Strip::address);
}

QPoint DesignCanvas::to_canvas(LayoutEditor::BandAddress band, QPointF millimetres) const {
    return (strip_of(band).area.topLeft() + millimetres * scale_).toPoint();
}

QRectF DesignCanvas::on_canvas(const Strip& strip, const QRectF& rect) const {
    return {strip.area.topLeft() + rect.topLeft() * scale_, rect.size() * scale_};
}

/// Of conditional items that share one place, only the selected one shows, or else the first.
bool DesignCanvas::is_covered(const Strip& strip, int index) const {
    const std::vector<Item>& items = strip.band->items;
    const auto rank = [&](int at) {
        // The smaller pair wins, and false sorts before true, so selection comes before order. If
        // items 0 and 2 share a place and 2 is selected, (false, 2) beats (true, 0) and item 0 is
        // covered. With nothing selected there, item 0 wins.
        return std::pair(strip.address != editor_.address() || !std::ranges::count(editor_.selection(), at), at);
    };
    for (int other = 0; other < int(items.size()) && !items[index].when.isEmpty(); ++other)
        if (!items[other].when.isEmpty() && items[other].rect == items[index].rect && rank(other) < rank(index))
            return true;
    return false;
}

/// The smallest item wins, so that a frame does not hide what is in it.
std::optional<int> DesignCanvas::item_at(const Strip& strip, QPointF point) const {
    std::optional<int> found;
    double smallest = std::numeric_limits<double>::max();
    for (int index = 0; strip.band && index < int(strip.band->items.size()); ++index) {
        const QRectF rect = on_canvas(strip, strip.band->items[index].rect);
        // The extra pixel on each side makes a rule without any height possible to hit. Of items
        // of equal size the later one wins, which is also painted later.
        if (!is_covered(strip, index) && rect.adjusted(-1, -1, 1, 1).contains(point) &&
            rect.width() * rect.height() <= smallest) {
            smallest = rect.width() * rect.height();
            found = index;
        }
    }
    return found;
}

Qt::Edges DesignCanvas::edges_at(QPointF point) const {
    // Edges can be dragged on a single selected item only. The area reaches as far outside the
    // rectangle as inside it.
    if (editor_.selection().size() != 1)
        return {};
    const QRectF rect = on_canvas(strip_of(editor_.address()), editor_.item()->rect);
    if (!rect.adjusted(-grip, -grip, grip, grip).contains(point))
        return {};
    // A thin item, such as a rule, must leave something to move it by.
    const bool wide = rect.width() > 3 * grip;
    // A flat rule still has its left and right edges, so it can be made longer but not higher.
    const bool tall = rect.height() > 3 * grip;
    return Qt::Edges()
        .setFlag(Qt::LeftEdge, wide && point.x() <= rect.left() + grip)
        .setFlag(Qt::RightEdge, wide && point.x() >= rect.right() - grip)
        .setFlag(Qt::TopEdge, tall && point.y() <= rect.top() + grip)
        .setFlag(Qt::BottomEdge, tall && point.y() >= rect.bottom() - grip);
}

bool DesignCanvas::is_on_band_edge(QPointF point) const {
    const Strip* strip = strip_at(point);
    return strip && strip->band && point.y() > strip->area.bottom();
}

QPointF DesignCanvas::dragged() const {
    // Rounds the distance, not the position, so an item that stands off the grid keeps its offset.
    // At a scale of 5, 12 pixels are 2.4 mm or 4.8 steps, which become 5 steps and thus 2.5 mm.
    // Below the least distance the result is null, so a slightly shaky click changes nothing.
    const QPointF by = (pointer_ - pressed_) / scale_ / grid;
    return (pointer_ - pressed_).manhattanLength() < grip ? QPointF() : QPointF(by.toPoint()) * grid;
}

// Used both for the picture during a drag and for the final change, so the item ends up as it was
// shown. An edge pulled past its opposite gives a negative size, which normalized() turns round.
QRectF DesignCanvas::dragged_rect(QRectF rect) const {
    const QPointF by = dragged();
    if (drag_ == Drag::Move)
        return rect.translated(by);
    if (drag_ == Drag::Resize)
        rect.adjust(edges_ & Qt::LeftEdge ? by.x() : 0, edges_ & Qt::TopEdge ? by.y() : 0,
                    edges_ & Qt::RightEdge ? by.x() : 0, edges_ & Qt::BottomEdge ? by.y() : 0);
    return rect.normalized();
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    pressed_ = pointer_ = event->position();
    const Strip* strip = strip_at(pressed_);
    if (event->button() != Qt::LeftButton || !strip)
        return;
    // Must be read before the selection changes below, as it refers to the item selected so far.
    // Edges take precedence over any item under the pointer, since the handles reach beyond their
    // own item.
    edges_ = edges_at(pressed_);
    const std::optional<int> hit = item_at(*strip, pressed_);
    // A selection lies within one band, so a press in another band starts from an empty list.
    std::vector<int> items = strip->address == editor_.address() ? editor_.selection() : std::vector<int>();
    if (edges_) {
        drag_ = Drag::Resize;
    } else if (!hit) {
        drag_ = is_on_band_edge(pressed_) ? Drag::BandHeight : Drag::Lasso;
        // Clears the items and makes this band the current one, which finish_drag() then reads
        // from the editor.
        editor_.select(strip->address);
    } else if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Toggles the item: if nothing was erased, it was not selected and is added. No drag
        // begins here.
        if (std::erase(items, *hit) == 0)
            items.push_back(*hit);
        editor_.select(strip->address, items);
    } else {
        drag_ = Drag::Move;
        // Pressing an item that is already selected keeps the others, so that the whole group can
        // be moved.
        editor_.select(strip->address, std::ranges::count(items, *hit) ? items : std::vector{*hit});
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position();
    // The cursor stays as it was at the press while a drag goes on.
    if (drag_ != Drag::None)
        return update();
    const Qt::Edges edges = edges_at(pointer_);
    setCursor(!edges && is_on_band_edge(pointer_) ? Qt::SplitVCursor : cursor_for(edges));
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    pointer_ = event->position();
    if (!dragged().isNull())
        finish_drag();
    // Reset after finish_drag(), which still needs the kind of drag, as does dragged_rect().
    drag_ = Drag::None;
    update();
}

void DesignCanvas::finish_drag() {
    const Strip from = strip_of(editor_.address());
    const Strip* to = strip_at(pointer_);
    if (drag_ == Drag::Move && to && to->address != from.address) {
        // The target counts from its own corner, so the distance between the two strips is added.
        // At a scale of 4, with strips at 32 and 77, a move of 15 mm down becomes 15 - 45 / 4 =
        // 3.75 mm.
        editor_.move_items_to(to->address, dragged() + (from.area.topLeft() - to->area.topLeft()) / scale_);
    } else if (drag_ == Drag::Move) {
        editor_.move_items(dragged());
    } else if (drag_ == Drag::Resize) {
        editor_.change_items([this](Item& item) { item.rect = dragged_rect(item.rect); });
    } else if (drag_ == Drag::BandHeight) {
        editor_.change_band([this](Band& band) { band.height += dragged().y(); });
    } else if (drag_ == Drag::Lasso && from.band) {
        std::vector<int> caught;
        // Touching is enough; an item need not lie wholly inside the lasso.
        for (int index = 0; index < int(from.band->items.size()); ++index)
            if (QRectF(pressed_, pointer_).normalized().intersects(on_canvas(from, from.band->items[index].rect)))
                caught.push_back(index);
        editor_.select(from.address, caught);
    }
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Each comparison counts as 0 or 1, so an arrow key gives one grid step and any other key a
    // null distance.
    const QPointF by =
        QPointF((key == Qt::Key_Right) - (key == Qt::Key_Left), (key == Qt::Key_Down) - (key == Qt::Key_Up)) * grid;
    const Band* band = editor_.band();
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        // The position in strips_ is found from the address of the strip, so paging crosses from
        // section to section, empty ones included, and stops at both ends.
        const auto index = &strip_of(editor_.address()) - strips_.data() + (key == Qt::Key_PageUp ? -1 : 1);
        editor_.select(strips_[std::clamp<qsizetype>(index, 0, std::ssize(strips_) - 1)].address);
    } else if (key == Qt::Key_Space && band && !band->items.empty()) {
        // Goes on from the item selected last and wraps round: of three items, number 2 is
        // followed by 3 % 3 = 0. Without a selection it starts at the first.
        const int next = editor_.item() ? editor_.selection().back() + 1 : 0;
        editor_.select(editor_.address(), {next % int(band->items.size())});
    } else if (key == Qt::Key_Delete) {
        editor_.remove_items();
    } else if (by.isNull() || !editor_.item()) {
        QWidget::keyPressEvent(event);
    } else if (event->modifiers() & Qt::ShiftModifier) {
        // Moves the right and bottom edges, while the top left corner stays.
        editor_.change_items([&](Item& item) { item.rect.adjust(0, 0, by.x(), by.y()); }, "resize");
    } else {
        editor_.move_items(by, "move");
    }
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Strip& strip : strips_)
        paint_strip(painter, strip);
    // Comes last, so that the handles and the lasso lie above all strips, even where a drag leaves
    // its own band.
    paint_selection(painter);
}

void DesignCanvas::paint_strip(QPainter& painter, const Strip& strip) const {
    const bool current = strip.address == editor_.address();
    painter.setFont(font());
    painter.setPen(current ? QColor(selection_colour) : strip.band ? palette().color(QPalette::Text) : Qt::darkGray);
    painter.drawText(QRectF(strip.area.left(), strip.area.top() - heading_height, strip.area.width(), heading_height),
                     Qt::AlignVCenter, strip.heading);
    if (current)
        painter.fillRect(QRectF(surround / 2 - 1, strip.area.top(), grip, strip.area.height()),
                         QColor(selection_colour));
    if (!strip.band)
        return;
    painter.fillRect(strip.area, Qt::white);
    // The grounds of all items come before any outline or text, so that a shaded frame does not
    // paint over what stands in it. Covered items keep their ground and outline and lose their
    // contents alone.
    for (const Item& item : strip.band->items)
        if (item.shade)
            painter.fillRect(on_canvas(strip, item.rect), QColor(shade_colour));
    painter.setPen(QPen(QColor(outline_colour), 1, Qt::DotLine));
    for (const Item& item : strip.band->items)
        painter.drawRect(on_canvas(strip, item.rect));
    for (int index = 0; index < int(strip.band->items.size()); ++index)
        if (const Item& item = strip.band->items[index]; !is_covered(strip, index))
            paint_item(painter, item, on_canvas(strip, item.rect));
}

void DesignCanvas::paint_item(QPainter& painter, const Item& item, const QRectF& rect) const {
    painter.setPen(QColor(rule_colour));
    for (const QLineF& line : rules_of(item, rect))
        painter.drawLine(line);
    // Drawn only if the layout holds an image under exactly this name. Otherwise the entry is
    // written out below as text.
    if (const auto bytes = editor_.layout().images.find(item.image); bytes != editor_.layout().images.end()) {
        const QImage image = QImage::fromData(bytes->second);
        painter.drawImage(QRectF(rect.topLeft(), QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio)), image);
        return;
    }
    const QSizeF padding = item.padding() * scale_;
    QRectF inner = rect.adjusted(padding.width(), padding.height(), -padding.width(), 0);
    const auto write = [&](const QString& text, Font style, QColor colour) {
        // Indexed by the number of the item's alignment, so the order must match that of Align.
        constexpr Qt::AlignmentFlag alignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        // The font is measured for dots_per_millimetre, so this ratio makes the letters grow with
        // the zoom. The style is a copy and the item keeps its size.
        style.size *= scale_ / dots_per_millimetre;
        painter.setFont(to_qfont(style));
        painter.setPen(colour);
        painter.drawText(inner, alignments[int(item.align)], text);
    };
    if (!item.label.isEmpty()) {
        write(item.label, label_font, QColor(muted_colour));
        inner.setTop(inner.top() + label_font.line_height() * scale_);
    }
    const bool is_value = !item.value.isEmpty();
    write(is_value ? item.value : item.text + item.image, item.font, is_value ? Qt::darkBlue : Qt::black);
}

void DesignCanvas::paint_selection(QPainter& painter) const {
    const Strip& strip = strip_of(editor_.address());
    painter.setPen(QColor(selection_colour));
    for (const int index : editor_.selection()) {
        // A selected index implies a band; a strip without one has no selection to walk. An item
        // moved over another band is still placed from its old strip, which puts it at the same
        // pixels as the conversion in finish_drag().
        const QRectF rect = on_canvas(strip, dragged_rect(strip.band->items[index].rect));
        painter.drawRect(rect);
        for (const QPointF corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
            painter.fillRect(QRectF(corner - QPointF(grip, grip), QSizeF(2 * grip, 2 * grip)),
                             QColor(selection_colour));
    }
    painter.setPen(QPen(QColor(selection_colour), 1, Qt::DashLine));
    if (drag_ == Drag::Lasso)
        painter.drawRect(QRectF(pressed_, pointer_).normalized());
    // Follows the pointer itself, whereas the height set on release is rounded to the grid.
    if (drag_ == Drag::BandHeight)
        painter.drawLine(QLineF(strip.area.left(), pointer_.y(), strip.area.right(), pointer_.y()));
}

}
