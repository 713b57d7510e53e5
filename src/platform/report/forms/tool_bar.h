#pragma once

#include <QKeySequence>
#include <functional>

class QAction;
class QToolBar;

namespace vorn::reports {

/// A button of the preview's or the designer's tool bar.
struct Tool {
    const char* name;
    QString text;
    const char* icon;
    QKeySequence key = {};
    bool shows_text = false;
};

QAction* add_tool(QToolBar& bar, const Tool& tool, std::function<void()> action);

}
