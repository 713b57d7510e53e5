#pragma once

#include "frame/error_log.h"
#include "ui/windows/form_register.h"

#include <QTimer>

namespace vorn {

class MainWindow;
class TlbHlavni;

/// The form manager of one firm's session: the open work forms by caption, and the main toolbar. While it lives,
/// `frm_app` finds it from any data session of its station.
class FrmAdmin : public QObject, public OpenWindows {
public:
    /// `change_firm` is the action of the toolbar's firm button.
    FrmAdmin(Kh& kh, MainWindow& window, FormRegister forms, Action change_firm = {});
    /// Drops the forms still open, asking nothing, and removes the toolbar and the menu.
    ~FrmAdmin() override;

    const FormRegister& form_register() const { return register_; }
    MainWindow& window() const { return window_; }
    TlbHlavni& tool() const { return *tool_; }

    /// Shows a new work form under its caption. Null when the form refuses to open.
    FrmParent* login(std::unique_ptr<FrmParent> form, const QString& caption);
    /// Brings a form to the front, also a minimised one.
    void show(FrmParent& form);
    /// Asks the forms to close, from the last to the first; false at the first that refuses.
    bool release_all();

    int posledni() const { return int(open_.size()); }
    std::vector<Window> open_windows() const override;
    /// In the order of opening.
    std::vector<FrmParent*> forms() const;
    FrmParent* active_form() const { return active_form_; }
    FrmParent* pre_form() const { return pre_form_; }
    /// The open form of that (Czech) caption, or null. A form that another's save concerns hears of it through
    /// `kh.row_changed` instead of being sought out.
    FrmParent* find(const QString& caption) const;

private:
    friend class FrmParent;
    struct OpenForm {
        FrmParent* form;
        QString caption;
    };

    void logout(FrmParent& form);
    void activated(FrmParent* form);
    /// Whether a form may look again at its rows: not while a save of the station is open, nor while a question waits
    /// for an answer, when the action under way must not see its rows change.
    bool may_look() const;
    void look_again(FrmParent& form);

    Kh& kh_;
    MainWindow& window_;
    FormRegister register_;
    std::vector<OpenForm> open_;
    FrmParent* active_form_ = nullptr;
    FrmParent* pre_form_ = nullptr;
    std::vector<QPointer<QWidget>> closed_; ///< Their deletion waits for the event that closed them to end.
    std::unique_ptr<TlbHlavni> tool_;
    /// How often the active form looks again: a look costs a read of the folder's log, and of the rows that changed.
    static constexpr int look_ms = 2000;
    QTimer looks_;
};

/// Throws when no firm is open.
FrmAdmin& frm_app(Kh& kh);

}
