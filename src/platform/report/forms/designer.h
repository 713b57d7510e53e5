#pragma once

#include "platform/base/prompts.h"
#include "platform/report/layout_editor.h"
#include "platform/report/print_job.h"

#include <QDialog>

class QToolBar;

namespace vorn::reports {

class DesignCanvas;
class PropertyPanel;

/// The window in which a user changes a copy of a layout: `Designer(path, prompts, window).exec()`.
class Designer final : public QDialog {
public:
    /// `path` is the copy's .FRX; a damaged one throws LayoutError. With a job the preview shows its data, and names
    /// are checked before saving.
    Designer(const QString& path, Prompts& prompts, QWidget* parent, const PrintJob* job = nullptr);

    /// Asks whether to save the changes.
    void reject() override;

private:
    QToolBar* make_tool_bar();
    void add_item_tools(QToolBar& bar);
    QStringList known_names();
    /// Shows the fault that ends the action, and answers false then.
    bool attempt(const std::function<void()>& action);
    void add_picture();
    void preview();
    bool save();
    void refresh();

    QString path_;
    Prompts& prompts_;
    const PrintJob* job_;
    LayoutEditor editor_;
    DesignCanvas* canvas_;
    PropertyPanel* panel_;
    std::vector<std::pair<QAction*, std::function<bool()>>> enabled_when_;
};

}
