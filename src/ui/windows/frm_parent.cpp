/*
 * Gives a work form its own data session and ties its closing to the form manager.
 */
#include "ui/windows/frm_parent.h"

#include "frame/kh.h"
#include "ui/windows/frm_admin.h"

namespace vorn {

PrivateSession::PrivateSession(Station& station) : own_kh_(std::make_unique<Kh>(station)) {}

PrivateSession::~PrivateSession() = default;

// Bases are built in the order of their declaration, so the session exists before `Form` receives
// it.
FrmParent::FrmParent(Station& station) : PrivateSession(station), Form(*own_kh_) {
    row_changes_ = station.row_changed.listen([this](const QString& id) {
        // The manager is set by `login` and cleared by `release`; announcements outside that time
        // are ignored.
        if (manager_)
            perform([&] { aktualizuj(id); });
    });
}

bool FrmParent::release_form() {
    return is_released() || (commit() && request_close());
}

void FrmParent::release() {
    mark_released();
    // Cleared before `logout`, so a second release does not log the form out again.
    if (FrmAdmin* manager = std::exchange(manager_, nullptr))
        manager->logout(*this);
}

}
