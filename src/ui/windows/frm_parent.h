#pragma once

#include "frame/event.h"
#include "ui/windows/form.h"

namespace vorn {

class FrmAdmin;
class Station;

/// Holds a work form's data session, as a base so that it outlives the form's controls.
class PrivateSession {
protected:
    explicit PrivateSession(Station& station);
    ~PrivateSession();

    std::unique_ptr<Kh> own_kh_;
};

/// A work form: a window inside the main window with a data session of its own, opened by name through `frm_reg`.
class FrmParent : private PrivateSession, public Form {
public:
    explicit FrmParent(Station& station);

    /// The close request of the toolbar and of the session's end: the control that has the focus may refuse, and so may
    /// `may_close`. True when the form closed.
    bool release_form();
    void release() override;

    /// Some window of this station announced through `kh.row_changed` that it saved the document with this identity.
    virtual void aktualizuj(const QString&) {}
    /// Looks again at the rows that it shows, which other stations may have saved meanwhile: when it becomes the active
    /// window, and now and then while it is. True when any of them changed, and the form is then shown afresh.
    virtual bool look_again() { return false; }
    /// The name under which grids keep their layout: the registered name unless the form sets another.
    QString cfg_name;

private:
    friend class FrmAdmin;
    FrmAdmin* manager_ = nullptr;
    Subscription row_changes_;
};

}
