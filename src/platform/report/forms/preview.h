#pragma once

#include "platform/report/document.h"

#include <QDialog>

class QComboBox;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace vorn::reports {

/// Shows a document on the screen, a page at a time.
class Preview final : public QDialog {
public:
    /// With `print` there is a button that calls it.
    Preview(const Document& document, const QString& title, QWidget* parent, std::function<void()> print = {});

    void go_to(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Sheet;

    QToolBar* make_tool_bar(std::function<void()> print);
    void apply_zoom();
    void step_zoom(int direction);
    /// Scrolls by a screen, and past the edge turns the page.
    void leaf(int direction);
    bool is_at_edge(int direction) const;

    const Document& document_;
    QScrollArea* area_;
    Sheet* sheet_;
    QSpinBox* page_box_;
    QComboBox* zoom_box_;
    std::vector<QAction*> backward_, forward_;
};

}
