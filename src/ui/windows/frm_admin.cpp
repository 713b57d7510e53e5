/*
 * Puts work forms into frames inside the main window and tracks which one is active and which was
 * active before it. A form enters through `login`, comes forward through `show` and leaves through
 * `logout`, which its own release calls. Both `show` and Qt's activation signal end in
 * `activated`, where the two form pointers move on. A timer lets the active form look again at its
 * rows between activations.
 */
#include "ui/windows/frm_admin.h"

#include "frame/kh.h"
#include "platform/base/error.h"
#include "ui/guarded.h"
#include "ui/windows/main_window.h"
#include "ui/windows/tlb_hlavni.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace vorn {
namespace {

/// The title bar and border around a work form. The form decides about closing.
class FormFrame final : public QMdiSubWindow {
    // Ignoring the event stops Qt from closing the frame itself. If the form agrees to close, its
    // release takes the frame away through `logout`.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        static_cast<Form*>(widget())->request_close();
    }
};

QMdiSubWindow& frame_of(const FrmParent& form) {
    return *static_cast<QMdiSubWindow*>(form.parentWidget());
}

/// In the middle, a step further for each window already open so that none hides another's title.
void position(QMdiSubWindow& frame, const QSize& room, int windows_open) {
    constexpr int cascade_step = 24;
    constexpr int cascade_length = 5;
    // A frame larger than the room would give a negative spare size and so a corner outside the
    // area; it is held at 0.
    const QSize spare = (room - frame.size()).expandedTo({0, 0});
    // With 4 windows open the offset is 4 % 5 * 24 = 96, with 5 it is 0 again. For a spare width
    // of 100 the fourth step gives 50 + 96 = 146, cut to 100 so that the frame stays inside.
    const int offset = windows_open % cascade_length * cascade_step;
    frame.move(std::min(spare.width() / 2 + offset, spare.width()),
               std::min(spare.height() / 3 + offset, spare.height()));
}

}

FrmAdmin::FrmAdmin(Kh& kh, MainWindow& window, FormRegister forms, Action change_firm)
    : kh_(kh), window_(window), register_(std::move(forms)),
      tool_(std::make_unique<TlbHlavni>(kh, *this, std::move(change_firm))) {
    window.addToolBar(tool_.get());
    tool_->refresh();
    // Qt also sends null, when no frame is active any more. The active form is then kept.
    connect(&window.area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* frame) {
        if (frame)
            activated(static_cast<FrmParent*>(frame->widget()));
    });
    connect(&looks_, &QTimer::timeout, this, [this] {
        if (active_form_)
            look_again(*active_form_);
    });
    looks_.start(look_ms);
    // The empty deleters leave ownership with whoever holds the manager. The destructor must
    // therefore unplug both pointers, or the station would keep dangling ones.
    kh.station().plug<FrmAdmin>(std::shared_ptr<FrmAdmin>(this, [](FrmAdmin*) {}));
    kh.station().plug<OpenWindows>(std::shared_ptr<OpenWindows>(this, [](OpenWindows*) {}));
}

FrmAdmin::~FrmAdmin() {
    disconnect(&window_.area(), nullptr, this, nullptr);
    // `forms()` returns a copy, which is needed because each release erases its form from `open_`.
    for (FrmParent* form : forms())
        form->release();
    // The deferred deletion of these frames may not have run yet, so it is done now. Frames
    // already gone have become null, which `delete` accepts.
    for (const QPointer<QWidget>& frame : closed_)
        delete frame;
    kh_.station().plug<FrmAdmin>(nullptr);
    kh_.station().plug<OpenWindows>(nullptr);
    window_.menuBar()->clear();
}

std::vector<OpenWindows::Window> FrmAdmin::open_windows() const {
    std::vector<Window> windows;
    for (const auto& [form, caption] : open_)
        windows.push_back(
            {form->kh.session().number(), form->kh.session().aliases(), form->objectName(), form == active_form_});
    return windows;
}

FrmParent* FrmAdmin::login(std::unique_ptr<FrmParent> made, const QString& caption) {
    if (!made || !made->load())
        return nullptr;
    FrmParent* form = made.release();
    form->manager_ = this;
    form->set_caption(caption);
    // Measured before the frame takes the form over and lays it out to its own size.
    const QSize wanted = form->testAttribute(Qt::WA_Resized) ? form->size() : form->sizeHint();

    auto* frame = new FormFrame;
    frame->setWidget(form);
    frame->setWindowIcon(window_.windowIcon());
    window_.area().addSubWindow(frame);
    const QSize room = window_.area().maximumViewportSize();
    // The frame's hint less the form's is what the border and title bar add. With hints of 608 x
    // 430 and 600 x 400 that is 8 x 30, so a form that wants 600 x 400 under a 650 wide title gets
    // 658 x 430, if the room allows.
    const QSize border = frame->sizeHint() - form->sizeHint();
    frame->resize((wanted.expandedTo({form->title_width(), 0}) + border).boundedTo(room));
    position(*frame, room, posledni());

    // Listed only after `posledni()` has counted the others for the position, but before `begin`,
    // since a form that closes itself while opening must be found by `logout`.
    open_.push_back({form, caption});
    show(*form);
    form->begin();
    return form->is_released() ? nullptr : form;
}

void FrmAdmin::logout(FrmParent& form) {
    std::erase_if(open_, [&](const OpenForm& open) { return open.form == &form; });
    if (pre_form_ == &form)
        pre_form_ = nullptr;
    FrmParent* successor = nullptr;
    if (active_form_ == &form) {
        active_form_ = nullptr;
        // The form active before takes over, or the last opened when none is remembered. Having
        // opened A, B and C and gone back to A, then B, closing B shows A; closing A then shows C,
        // because the memory was used up. Both pointers are cleared so that `activated` cannot
        // record the closed form as the previous one.
        successor = pre_form_ || open_.empty() ? std::exchange(pre_form_, nullptr) : open_.back().form;
    }

    QMdiSubWindow& frame = frame_of(form);
    frame.hide();
    window_.area().removeSubWindow(&frame);
    frame.deleteLater();
    std::erase(closed_, nullptr);
    closed_.emplace_back(&frame);
    // `show` would restore a minimised successor, so that one only becomes the active form.
    if (successor && !frame_of(*successor).isMinimized())
        show(*successor);
    else if (successor)
        active_form_ = successor;
    tool_->refresh();
}

void FrmAdmin::show(FrmParent& form) {
    QMdiSubWindow& frame = frame_of(form);
    if (frame.isMinimized())
        frame.showNormal();
    frame.show();
    window_.area().setActiveSubWindow(&frame);
    // Qt sends no signal when the frame was active already, so this is called directly. A second
    // call for the same form leaves both pointers alone.
    activated(&form);
}

void FrmAdmin::activated(FrmParent* form) {
    if (!form || form->is_released())
        return;
    // Without this test a repeated activation would make the form its own predecessor.
    if (form != active_form_)
        pre_form_ = std::exchange(active_form_, form);
    tool_->refresh();
    form->perform([this, form] {
        if (may_look())
            form->look_again();
    });
}

bool FrmAdmin::may_look() const {
    return !kh_.station().database().in_transaction() && !QApplication::activeModalWidget();
}

void FrmAdmin::look_again(FrmParent& form) {
    if (form.is_released() || !may_look())
        return;
    // A form whose rows stayed is not shown afresh, so that a box being typed into keeps what it holds.
    bool changed = false;
    guarded(
        form.kh, [&] { changed = form.look_again(); }, form.objectName());
    // The empty action is there for the refresh that follows everything `perform` runs.
    if (changed)
        form.perform([] {});
}

bool FrmAdmin::release_all() {
    // The last form is read anew in each round, because a successful `release_form` has removed it
    // from `open_` through `logout`. It is shown first so that its question appears over its own
    // window.
    while (!open_.empty()) {
        FrmParent& last = *open_.back().form;
        show(last);
        if (!last.release_form())
            return false;
    }
    return true;
}

std::vector<FrmParent*> FrmAdmin::forms() const {
    std::vector<FrmParent*> forms;
    std::ranges::transform(open_, std::back_inserter(forms), &OpenForm::form);
    return forms;
}

FrmParent* FrmAdmin::find(const QString& caption) const {
    const auto found = std::ranges::find(open_, caption, &OpenForm::caption);
    return found == open_.end() ? nullptr : found->form;
}

FrmAdmin& frm_app(Kh& kh) {
    FrmAdmin* manager = kh.plugged<FrmAdmin>();
    if (!manager)
        throw Error("Není otevřena žádná firma.");
    return *manager;
}

}
