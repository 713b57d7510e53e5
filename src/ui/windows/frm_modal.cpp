/*
 * Runs a form as a modal dialog with an event loop of its own. `run` loads and shows the form,
 * then waits until `release` quits the loop; `accept` is a release that first notes the
 * confirmation.
 */
#include "ui/windows/frm_modal.h"

#include "frame/kh.h"
#include "ui/widget_prompts.h"
#include "ui/windows/frm_admin.h"
#include "ui/windows/tlb_hlavni.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QScreen>

namespace vorn {

FrmModal::FrmModal(Kh& kh, const QString& name, const QString& caption) : Form(kh) {
    setObjectName(name);
    set_caption(caption);
}

bool FrmModal::run() {
    if (!load())
        return false;
    QWidget* owner = dialog_owner();
    const bool has_own_size = testAttribute(Qt::WA_Resized);
    setParent(owner, windowFlags() | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);

    const FrmAdmin* manager = kh.plugged<FrmAdmin>();
    // Only a toolbar found enabled is remembered. A dialog opened from another dialog thus leaves
    // it disabled, and the outer one enables it at the end.
    const QPointer<QWidget> tool = manager && manager->tool().isEnabled() ? &manager->tool() : nullptr;
    if (tool)
        tool->setEnabled(false);
    QEventLoop loop;
    loop_ = &loop;
    const FocusReturn focus_return;
    // Runs on every way out, exceptions included. Taking the dialog from its owner again keeps the
    // owner from deleting an object that may live on its caller's stack.
    const auto restore = qScopeGuard([&] {
        loop_ = nullptr;
        hide();
        setParent(nullptr);
        if (tool)
            tool->setEnabled(true);
    });

    const QRect desk = screen()->availableGeometry();
    const QSize wanted = (has_own_size ? size() : sizeHint()).boundedTo(desk.size());
    resize(wanted.expandedTo({title_width(), 0}));
    const QPoint corner = corner_.value_or((owner ? owner->geometry() : desk).center() - rect().center());
    // A corner left of or above the usable screen is pulled back, so that the title bar stays
    // within reach.
    move(std::max(corner.x(), desk.left()), std::max(corner.y(), desk.top()));
    show();
    activateWindow();
    begin();
    // `begin` may have released the dialog already. Quitting a loop that has not started has no
    // effect, so `exec` would then wait for good.
    if (!is_released())
        loop.exec();
    return accepted_;
}

void FrmModal::accept() {
    accepted_ = true;
    release();
}

void FrmModal::release() {
    mark_released();
    hide();
    if (loop_)
        loop_->quit();
}

}
