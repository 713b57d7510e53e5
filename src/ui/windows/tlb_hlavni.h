#pragma once

#include "frame/event.h"
#include "ui/controls/rule.h"

#include <QToolBar>

class QComboBox;

namespace vorn {

class FrmAdmin;
class Kh;

/// The main toolbar: the list of open windows with the commands for them, and the firm.
class TlbHlavni : public QToolBar {
public:
    TlbHlavni(Kh& kh, FrmAdmin& manager, Action change_firm);

    /// Follows the form manager.
    void refresh();

private:
    QAction* add_command(const char* name, const char* icon, const QString& tip, Action action);

    Kh& kh_;
    FrmAdmin& manager_;
    QComboBox* combo1_;
    QAction* close_active_;
    QAction* pre_form_;
    QAction* minimise_all_;
    Subscription firm_changes_;
};

}
