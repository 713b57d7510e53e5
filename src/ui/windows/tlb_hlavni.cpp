/*
 * Builds the main toolbar and keeps it in step with the form manager. The constructor creates the
 * window list, the commands and the firm label; refresh then refills the list and sets which
 * commands are enabled from the manager's current state. The click handlers of the commands rely
 * on that state, so refresh has to run after each change of the open or active forms.
 */
#include "ui/windows/tlb_hlavni.h"

#include "frame/kh.h"
#include "ui/guarded.h"
#include "ui/icons.h"
#include "ui/windows/frm_admin.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace vorn {

TlbHlavni::TlbHlavni(Kh& kh, FrmAdmin& manager, Action change_firm)
    : QToolBar("Toolbar"), kh_(kh), manager_(manager), combo1_(new QComboBox) {
    constexpr int list_characters = 40;
    constexpr int icon_size = 16;
    setMovable(false);
    setIconSize({icon_size, icon_size});

    combo1_->setObjectName("combo1");
    combo1_->setToolTip("Aktivace vybraného formuláře");
    combo1_->setFocusPolicy(Qt::NoFocus);
    combo1_->setMinimumContentsLength(list_characters);
    // The index is a position in the manager's forms, which holds because refresh adds the titles
    // in that same order. Qt emits activated for a choice by the user, not for setCurrentIndex, so
    // refresh does not show a form again.
    connect(combo1_, &QComboBox::activated, this, [this](int index) { manager_.show(*manager_.forms().at(index)); });
    addWidget(combo1_);

    // The handler dereferences the active form without a test; refresh disables the command while
    // there is none. The command for the previous form works the same way.
    close_active_ = add_command("cmdCloseActive", icons::close, "Zavřít aktuální formulář",
                                [this] { manager_.active_form()->release_form(); });
    pre_form_ = add_command("cmdPreForm", icons::previous, "Zpět na předchozí formulář",
                            [this] { manager_.show(*manager_.pre_form()); });
    minimise_all_ = add_command("CmdMinAll", "window-minimize", "Minimalizovat formuláře", [this] {
        for (FrmParent* form : manager_.forms())
            form->parentWidget()->showMinimized();
    });
    addSeparator();
    add_command("cmdHelp", icons::help, "Nápověda", [] {})->setEnabled(false);
    addSeparator();

    QAction* firmy = add_command("firmy", icons::firm, "Výběr jiné firmy", change_firm);
    firmy->setText(kh.tx("Změna firmy"));
    // An empty change_firm disables the command even where the settings allow several firms.
    firmy->setEnabled(kh.settings().icfmul && change_firm);
    static_cast<QToolButton*>(widgetForAction(firmy))->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* tx_firma = new QLabel(kh.firm().qqnazevfm);
    tx_firma->setObjectName("tx_firma");
    // Plain text keeps a firm name with characters such as "<" from being read as markup.
    tx_firma->setTextFormat(Qt::PlainText);
    tx_firma->setIndent(icon_size);
    QFont bold = tx_firma->font();
    bold.setBold(true);
    tx_firma->setFont(bold);
    addWidget(tx_firma);
    firm_changes_ = kh.station().firm_changed.listen([this, tx_firma] { tx_firma->setText(kh_.firm().qqnazevfm); });
}

// Each command runs through guarded, and the lambda holds its own copy of the action, so the
// caller's may go.
QAction* TlbHlavni::add_command(const char* name, const char* icon, const QString& tip, Action action) {
    QAction* command = addAction(QIcon::fromTheme(icon), tip);
    command->setObjectName(name);
    command->setToolTip(tip);
    connect(command, &QAction::triggered, this, [this, action] { guarded(kh_, action); });
    return command;
}

void TlbHlavni::refresh() {
    combo1_->clear();
    for (const FrmParent* form : manager_.forms()) {
        combo1_->addItem(form->windowTitle());
        if (form == manager_.active_form())
            combo1_->setCurrentIndex(combo1_->count() - 1);
    }
    combo1_->setEnabled(manager_.posledni() > 0);
    close_active_->setEnabled(manager_.active_form());
    pre_form_->setEnabled(manager_.pre_form());
    minimise_all_->setEnabled(manager_.posledni() > 0);
}

}
