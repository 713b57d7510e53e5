#pragma once

#include "frame/event.h"
#include "frame/forms/desktop_shortcuts.h"
#include "platform/xbase/field.h"

#include <QWidget>

class QLabel;

namespace vorn {

class MainWindow;

/// The desktop behind the work forms: buttons for the everyday commands, the current periods of the four books and the
/// coming due dates. It follows changes of the firm and of the user's rights, and keeps no table open.
class Hlavni : public QWidget {
public:
    Hlavni(Kh& kh, MainWindow& window);
    ~Hlavni() override;

private:
    QWidget* build_header();
    QWidget* build_shortcuts();
    QWidget* build_button(const Shortcut& shortcut);
    QWidget* build_periods();
    QWidget* build_due_dates();
    QWidget* build_footer();
    void show_today();
    void aktualizuj();
    void nastav_prava();

    Kh& kh_;
    MainWindow& window_;
    QLabel* firm_ = nullptr;
    QLabel* today_ = nullptr;
    std::vector<std::pair<QLabel*, Field<int>>> periods_;
    std::vector<std::pair<QWidget*, Shortcut>> buttons_;
    Subscription firm_changes_;
    Subscription rights_changes_;
};

}
