#pragma once

#include <QMainWindow>
#include <QPointer>

class QMdiArea;

namespace vorn {

/// The application window. The work forms lie inside it, over the desktop. Its close box is disabled: the program is
/// left only through "Konec", which asks about open windows and ends the session in order.
class MainWindow : public QMainWindow {
public:
    MainWindow();

    /// Stretches a widget behind all work forms, for as long as its owner keeps it.
    void set_desktop(QWidget& desktop);
    QMdiArea& area() const { return *area_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiArea* area_;
    QPointer<QWidget> desktop_;
};

}
