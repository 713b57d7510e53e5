/*
 * Adds a button to a tool bar from a Tool's icon, text, name and shortcut, and connects it to the
 * given action.
 */
#include "platform/report/forms/tool_bar.h"

#include <QToolBar>
#include <QToolButton>

namespace vorn::reports {

QAction* add_tool(QToolBar& bar, const Tool& tool, std::function<void()> action) {
    QAction* added = bar.addAction(QIcon::fromTheme(tool.icon), tool.text);
    added->setObjectName(tool.name);
    added->setShortcut(tool.key);
    if (!tool.key.isEmpty())
        added->setToolTip(tool.text + " (" + tool.key.toString(QKeySequence::NativeText) + ")");
    if (tool.shows_text)
        static_cast<QToolButton*>(bar.widgetForAction(added))->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The bar is the connection's context, so the action is not called after it is destroyed.
    QObject::connect(added, &QAction::triggered, &bar, std::move(action));
    return added;
}

}
