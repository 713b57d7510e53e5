#include "ui/windows/main_window.h"

#include "frame/product.h"
#include "ui/style.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace vorn {

MainWindow::MainWindow() : area_(new QMdiArea) {
    setWindowTitle(msgcap);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    area_->setBackground(QColor(colours::desktop));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area_->viewport()->installEventFilter(this);
    setCentralWidget(area_);
}

void MainWindow::set_desktop(QWidget& desktop) {
    desktop_ = &desktop;
    desktop.setParent(area_->viewport());
    desktop.installEventFilter(this);
    desktop.setGeometry(area_->viewport()->rect());
    desktop.lower();
    desktop.show();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Alt+F4 and a window manager that shows the close box all the same are refused too.
    event->ignore();
}

bool MainWindow::eventFilter(QObject*, QEvent* event) {
    // Scrolling to a large form would take the desktop along.
    if (desktop_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        desktop_->setGeometry(area_->viewport()->rect());
    return false;
}

}
