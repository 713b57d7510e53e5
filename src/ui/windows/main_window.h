#pragma once

#include "ui/controls/rule.h"

#include <QMainWindow>
#include <QPointer>

class QMdiArea;

namespace vorn {

/// The application window. The work forms lie inside it, over the desktop.
class MainWindow : public QMainWindow {
public:
    MainWindow();

    /// Stretches a widget behind all work forms, for as long as its owner keeps it.
    void set_desktop(QWidget& desktop);
    /// Runs in place of closing when the user clicks the close box.
    void on_close_request(Action action) { close_request_ = std::move(action); }
    QMdiArea& area() const { return *area_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiArea* area_;
    QPointer<QWidget> desktop_;
    Action close_request_;
};

}
