/*
 * Shows a document in a scroll area: go_to() picks the page, apply_zoom() gives the sheet its
 * size, and the sheet scales the page to fit when it paints. The current page and zoom are kept
 * nowhere but in their boxes on the tool bar and are read back from there. An event filter refits
 * the sheet when the view is resized, turns pages at the edge of the scroll range and zooms on
 * Ctrl+wheel. The document is held by reference and must outlive the window.
 */
#include "platform/report/forms/preview.h"

#include "platform/report/forms/tool_bar.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>

namespace vorn::reports {
namespace {

// Negative, so that the two fits can share the zoom box's item data with the percentages.
constexpr int whole_page = -1;
constexpr int page_width = -2;
// Must stay in ascending order: step_zoom() searches it by halving.
constexpr int percentages[] = {50, 75, 100, 125, 150, 200, 300};
// Pixels of desk on each side of the paper. Painting, apply_zoom() and step_zoom() all count with
// it.
constexpr int surround = 16;

}

/// The paper, with the desk showing round it.
class Preview::Sheet final : public QWidget {
public:
    Page page;
    QString fault; ///< Shown in place of a page that could not be set.
    double paper_width = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect paper = rect().adjusted(surround, surround, -surround, -surround);
        // The shadow goes first, so that the paper covers all of it but a strip at the right and
        // the bottom.
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 70));
        painter.fillRect(paper, Qt::white);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        paint_page(painter, page, paper, paper_width);
        painter.setPen(Qt::darkRed);
        // An empty fault draws nothing.
        painter.drawText(paper, Qt::AlignCenter | Qt::TextWordWrap, fault);
    }
};

Preview::Preview(const Document& document, const QString& title, QWidget* parent, std::function<void()> print)
    : QDialog(parent, Qt::Window), document_(document), area_(new QScrollArea), sheet_(new Sheet),
      page_box_(new QSpinBox), zoom_box_(new QComboBox) {
    setObjectName("report_preview");
    setWindowTitle(title);
    resize(1100, 700);
    setWindowState(Qt::WindowMaximized);

    sheet_->paper_width = document.paper().width();
    area_->setWidget(sheet_);
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Mid);
    // A bar that came and went would change the width of the viewport, and with it the result of
    // fitting to the width.
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The viewport gets the resize and wheel events, the scroll area the keys, as it has the
    // focus.
    area_->viewport()->installEventFilter(this);
    area_->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(make_tool_bar(std::move(print)));
    column->addWidget(area_);
    // Needs the range of the page box and the lists of actions, which make_tool_bar() has set.
    go_to(1);
    area_->setFocus();
}

QToolBar* Preview::make_tool_bar(std::function<void()> print) {
    auto* bar = new QToolBar;
    page_box_->setObjectName("page");
    page_box_->setRange(1, document_.page_count());
    // Typing 12 goes straight to page 12 once it is confirmed, not to page 1 on the way.
    page_box_->setKeyboardTracking(false);
    page_box_->setButtonSymbols(QSpinBox::NoButtons);
    page_box_->setAlignment(Qt::AlignRight);
    page_box_->setMinimumWidth(fontMetrics().horizontalAdvance("0000000"));
    connect(page_box_, &QSpinBox::valueChanged, this, &Preview::go_to);
    zoom_box_->setObjectName("zoom");
    zoom_box_->addItem("Celá strana", whole_page);
    zoom_box_->addItem("Na šířku okna", page_width);
    for (const int percentage : percentages)
        zoom_box_->addItem(QString("%1 %").arg(percentage), percentage);
    // Chosen before the signal is connected, so apply_zoom() does not run yet; the viewport's
    // first resize event sizes the sheet.
    zoom_box_->setCurrentIndex(zoom_box_->findData(100));
    connect(zoom_box_, &QComboBox::currentIndexChanged, this, &Preview::apply_zoom);

    backward_ = {add_tool(*bar, {"first", "První strana", "go-first", Qt::Key_Home}, [this] { go_to(1); }),
                 add_tool(*bar, {"previous", "Předchozí strana", "go-previous", Qt::CTRL | Qt::Key_PageUp},
                          [this] { go_to(page_box_->value() - 1); })};
    bar->addWidget(new QLabel(" Strana "));
    bar->addWidget(page_box_);
    bar->addWidget(new QLabel(QString(" z %1 ").arg(document_.page_count())));
    forward_ = {
        add_tool(*bar, {"next", "Další strana", "go-next", Qt::CTRL | Qt::Key_PageDown},
                 [this] { go_to(page_box_->value() + 1); }),
        add_tool(*bar, {"last", "Poslední strana", "go-last", Qt::Key_End}, [this] { go_to(document_.page_count()); })};
    bar->addSeparator();
    add_tool(*bar, {"zoom_out", "Zmenšit", "zoom-out", Qt::Key_Minus}, [this] { step_zoom(-1); });
    bar->addWidget(zoom_box_);
    add_tool(*bar, {"zoom_in", "Zvětšit", "zoom-in", Qt::Key_Plus}, [this] { step_zoom(1); });
    bar->addSeparator();
    if (print)
        add_tool(*bar, {"tisk", "Tisk", "document-print", QKeySequence::Print, true}, std::move(print));
    add_tool(*bar, {"konec", "Konec", "window-close", {}, true}, [this] { reject(); });
    return bar;
}

void Preview::go_to(int page) {
    page = std::clamp(page, 1, document_.page_count());
    // Without the blocker setValue() would emit valueChanged and call this method again.
    const QSignalBlocker quiet(page_box_);
    page_box_->setValue(page);
    for (QAction* action : backward_)
        action->setEnabled(page > 1);
    for (QAction* action : forward_)
        action->setEnabled(page < document_.page_count());
    // A page that throws is shown blank with the message on it, and the user can still go on to
    // the others.
    try {
        sheet_->page = document_.page(page);
        sheet_->fault.clear();
    } catch (const Error& error) {
        sheet_->page = {};
        sheet_->fault = error.message();
    }
    // Starts at the top; leaf() moves to the bottom afterwards when it goes backwards.
    area_->verticalScrollBar()->setValue(0);
    sheet_->update();
}

void Preview::apply_zoom() {
    const int zoom = zoom_box_->currentData().toInt();
    const QSizeF paper = document_.paper();
    const QSize around(2 * surround, 2 * surround);
    // At least 32 by 32 pixels, so that a tiny window cannot make the size zero or negative.
    const QSizeF room = (area_->viewport()->size() - around).expandedTo(around);
    // The paper is in millimetres. At 100 % and 96 dpi a width of 210 gives 210 * 96 / 25.4, about
    // 794 pixels, and the sheet becomes 794 + 32 = 826 wide.
    const QSizeF size = zoom == whole_page   ? paper.scaled(room, Qt::KeepAspectRatio)
                        : zoom == page_width ? paper * room.width() / paper.width()
                                             : paper * logicalDpiX() / 25.4 * zoom / 100;
    sheet_->resize(size.toSize() + around);
}

// Works from the size on the screen rather than the chosen entry, so it can also step on from a
// fit. From 90 % it goes up to 100 or down to 75; from exactly 100 to 125 or 75.
void Preview::step_zoom(int direction) {
    const int shown = qRound((sheet_->width() - 2 * surround) / document_.paper().width() * 25.4 / logicalDpiX() * 100);
    const int* next =
        direction > 0 ? std::ranges::upper_bound(percentages, shown) : std::ranges::lower_bound(percentages, shown);
    // Nothing lies above 300 or below 50, so there the zoom stays. A fit larger than 300 % still
    // steps down to 300.
    if (next != (direction > 0 ? std::end(percentages) : std::begin(percentages)))
        zoom_box_->setCurrentIndex(zoom_box_->findData(direction > 0 ? *next : *(next - 1)));
}

// On a page that fits the window minimum and maximum are equal, so it is at both edges at once.
bool Preview::is_at_edge(int direction) const {
    const QScrollBar& bar = *area_->verticalScrollBar();
    return bar.value() == (direction > 0 ? bar.maximum() : bar.minimum());
}

void Preview::leaf(int direction) {
    QScrollBar& bar = *area_->verticalScrollBar();
    const int page = page_box_->value() + direction;
    if (!is_at_edge(direction)) {
        bar.setValue(bar.value() + direction * bar.pageStep());
    } else if (page >= 1 && page <= document_.page_count()) {
        go_to(page);
        // Has to follow go_to(), which scrolls to the top. Going back lands at the bottom of the
        // previous page, so reading continues where it left off.
        bar.setValue(direction > 0 ? bar.minimum() : bar.maximum());
    }
}

bool Preview::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed; the scroll area still handles its own resize.
    if (event->type() == QEvent::Resize && watched == area_->viewport())
        apply_zoom();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            leaf(key == Qt::Key_PageUp ? -1 : 1);
            // Consumed, or the scroll area would scroll as well.
            return true;
        }
    }
    if (event->type() != QEvent::Wheel || watched != area_->viewport())
        return false;
    const auto& wheel = *static_cast<QWheelEvent*>(event);
    const int direction = wheel.angleDelta().y() < 0 ? 1 : -1;
    const bool zooms = wheel.modifiers() & Qt::ControlModifier;
    // Sideways movement and plain scrolling within a page are left to the scroll area.
    if (wheel.angleDelta().y() == 0 || (!zooms && !is_at_edge(direction)))
        return false;
    // The signs are opposite: turning the wheel up gives direction -1, which leafs back but zooms
    // in.
    zooms ? step_zoom(-direction) : leaf(direction);
    return true;
}

}
