#include "ui/windows/focus_keeper.h"

#include "frame/error_log.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "ui/controls/button.h"
#include "ui/controls/containers.h"
#include "ui/guarded.h"
#include "ui/windows/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>

// The protocol of the focus.
//
// States:
//  unopened  Before `begin`. Nothing is entered; a control focused meanwhile is only requested.
//  idle      No rule runs. Keys, clicks and the program may start a move.
//  moving    A leave or enter rule, or a control's own settling, runs. Nothing moves the focus now: a control that a
//            rule focuses is only requested, keys are swallowed, and `commit` answers yes.
//
// Invariants:
//  1. Only `move_to`, `step`, `place`, `commit`, `keep` and `begin` start a move, and only when idle. Each does its one
//     move and then settles.
//  2. At most one control is requested; a later request replaces an earlier one.
//  3. Settling drains the requests in one loop, each a placement that runs no leave rule, and at most
//     `max_requested_moves` of them. Rules that keep requesting past that bound are a fault, which is logged; the focus
//     stays where the last placement put it.
//  4. When idle, nothing is requested, and the current control is null or enterable and in view; the toolkit's focus
//     is in it unless the form is behind another work window.
//  5. A rule is never run for a control that is not current: leaving runs on the current control and then on each
//     container it leaves, innermost first; entering runs on each container entered, outermost first, then on the
//     target.
//
// Interplay of rules:
//  - A leave rule that refuses keeps the focus; what it requested is still followed.
//  - A leave rule that requests a control sends a stepping key (Enter, Tab, arrows) there instead of to the next
//  control.
//    Where the user named the target (a click, a button, `move_to`), that target wins.
//  - An enter rule that refuses sends a stepping key on to the next control; a move to a named target fails, and the
//    control left takes the focus back.
//  - An enter rule that requests a control lets the entry stand, and the request is followed after it.
//  - Esc and the program's placements store what was typed but run no leave rule.

namespace vorn {
namespace {

/// More moves than a form has reasons for: rules that request past it send the focus round in a circle.
constexpr int max_requested_moves = 16;

/// Makes the keypad's keys equal to their twins.
QKeyCombination combination_of(const QKeyEvent& event) {
    const auto key = event.key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(event.key());
    return QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, key);
}

std::optional<Key> movement_of(QKeyCombination key, bool on_button) {
    if (key.key() == Qt::Key_Backtab || key == (Qt::SHIFT | Qt::Key_Tab))
        return Key::BackTab;
    switch (key.keyboardModifiers() ? Qt::Key_unknown : key.key()) {
    case Qt::Key_Return:
        return Key::Enter;
    case Qt::Key_Tab:
        return Key::Tab;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Right:
        return on_button ? std::optional(Key::Down) : std::nullopt;
    case Qt::Key_Left:
        return on_button ? std::optional(Key::Up) : std::nullopt;
    default:
        return std::nullopt;
    }
}

bool holds(const QWidget& outer, const QWidget* inner) {
    return inner && (inner == &outer || outer.isAncestorOf(inner));
}

}

FocusKeeper::FocusKeeper(Form& form, Control& root) : form_(form), root_(root) {}

std::vector<Control*> FocusKeeper::stops(Control& container) {
    if (container.takes_focus())
        return {&container};
    std::vector<Control*> found;
    for (Control& member : container.members())
        std::ranges::copy(stops(member), std::back_inserter(found));
    return found;
}

Control* FocusKeeper::control_of(const QWidget& widget) const {
    for (Control* stop : stops(root_))
        if (holds(*stop->widget(), &widget))
            return stop;
    return nullptr;
}

std::vector<Control*> FocusKeeper::candidates(Key key) const {
    std::vector<Control*> found = stops(root_);
    if (key == Key::BackTab || key == Key::Up)
        std::ranges::reverse(found);
    if (const auto at = std::ranges::find(found, current_); at != found.end())
        std::ranges::rotate(found, at + 1);
    std::erase_if(found, [](const Control* stop) { return !stop->is_enterable() || !stop->is_in_view(); });
    if (key != Key::Up && key != Key::Down) {
        // Where Tab would stop nowhere, it stops everywhere.
        const auto passed = std::ranges::stable_partition(found, &Control::is_tab_stop);
        if (passed.size() < found.size())
            found.erase(passed.begin(), passed.end());
    }
    return found;
}

void FocusKeeper::begin() {
    state_ = State::idle;
    qApp->installEventFilter(this);
    settle();
}

bool FocusKeeper::run_leave_rules(Control& control, Key key) {
    const QScopedValueRollback busy(state_, State::moving);
    bool left = false;
    form_.perform([&] { left = control.leave(key); });
    return left && !form_.is_released();
}

bool FocusKeeper::leave_current(Key key) {
    next_to_leave_ = current_ ? current_->container() : nullptr;
    return !current_ || run_leave_rules(*current_, key);
}

bool FocusKeeper::leave_containers(const Control* towards, Key key) {
    while (next_to_leave_ && !(towards && next_to_leave_->contains(*towards))) {
        Control& outer = *std::exchange(next_to_leave_, next_to_leave_->container());
        if (outer.has_leave_rules() && !run_leave_rules(outer, key))
            return false;
    }
    return true;
}

bool FocusKeeper::enter(Control& target, Key key) {
    const QScopedValueRollback busy(state_, State::moving);
    std::vector<Control*> entered{&target};
    for (Control* outer = target.container(); outer && !(current_ && outer->contains(*current_));
         outer = outer->container())
        entered.insert(entered.begin(), outer);

    Control* previous = std::exchange(current_, &target);
    bool accepted = false;
    form_.perform([&] { accepted = std::ranges::all_of(entered, [key](Control* next) { return next->enter(key); }); });
    if (!accepted)
        current_ = previous;
    return accepted;
}

bool FocusKeeper::move_to(Control& target, Key key) {
    if (state_ != State::idle) {
        request(target);
        return true;
    }
    if (&target == current_)
        return true;
    const bool left = leave_current(key);
    bool moved = left && leave_containers(&target, key);
    if (moved) {
        requested_ = nullptr;
        moved = target.is_enterable() && enter(target, key);
    }
    if (left && !moved)
        resume();
    settle();
    return moved;
}

void FocusKeeper::step(Key key) {
    if (state_ != State::idle)
        return;
    if (leave_current(key)) {
        if (requested_ && !leave_containers(requested_, key))
            requested_ = nullptr;
        for (Control* next : requested_ ? std::vector<Control*>() : candidates(key))
            if (!leave_containers(next, key) || requested_ || (next->is_enterable() && enter(*next, key)))
                break;
    }
    settle();
}

void FocusKeeper::place(Control& target) {
    if (state_ != State::idle) {
        request(target);
        return;
    }
    place_now(target);
    settle();
}

void FocusKeeper::place_now(Control& target) {
    {
        const QScopedValueRollback busy(state_, State::moving);
        form_.perform([&] {
            if (current_)
                current_->leave(Key::Escape);
            if (target.container())
                target.container()->reveal(target);
        });
    }
    // A page's hook may have asked for a control, but a control asked for by name wins.
    Control* hooked = std::exchange(requested_, nullptr);
    std::vector<Control*> inside = stops(hooked && !target.takes_focus() ? *hooked : target);
    std::ranges::stable_partition(inside, &Control::is_tab_stop);
    for (Control* stop : inside)
        if (stop->is_enterable() && stop->is_in_view() && enter(*stop, Key::Command))
            break;
}

bool FocusKeeper::commit(Key key) {
    if (state_ == State::moving)
        return true;
    const bool left = leave_current(key) && leave_containers(nullptr, key);
    if (left) {
        requested_ = nullptr;
        resume();
    }
    settle();
    return left;
}

void FocusKeeper::resume() {
    const QScopedValueRollback busy(state_, State::moving);
    if (current_ && !form_.is_released())
        guarded(form_.kh, [this] { current_->resume(); });
}

void FocusKeeper::keep() {
    settle();
}

void FocusKeeper::fall_forward() {
    if (current_) {
        const QScopedValueRollback busy(state_, State::moving);
        guarded(form_.kh, [this] { current_->leave(Key::Escape); });
    }
    if (std::ranges::none_of(candidates(Key::Tab), [this](Control* next) { return enter(*next, Key::Command); }))
        current_ = nullptr;
}

void FocusKeeper::settle() {
    const auto may_move = [this] { return state_ == State::idle && !form_.is_released(); };
    for (int moves = 0; may_move(); ++moves) {
        if (!requested_) {
            if (current_ && current_->is_enterable() && current_->is_in_view())
                break;
            fall_forward();
            if (!requested_)
                break;
        }
        if (moves == max_requested_moves) {
            requested_ = nullptr;
            const Bug circle(QString("Pravidla položek posílají kurzor stále dál, naposledy na %1.")
                                 .arg(current_ ? current_->caption() : QString()));
            form_.kh.chyba(error_code(circle), circle.message(), fault_place(circle, form_.objectName()));
            break;
        }
        place_now(*std::exchange(requested_, nullptr));
    }
    if (may_move())
        give_focus();
}

void FocusKeeper::give_focus() {
    // Focusing a widget would bring a work form to the front.
    const auto* frame = qobject_cast<QMdiSubWindow*>(form_.parentWidget());
    if (frame && frame->mdiArea() && frame->mdiArea()->currentSubWindow() != frame)
        return;
    QWidget* widget = current_ ? current_->widget() : &form_;
    if (!holds(*widget, form_.window()->focusWidget()))
        widget->setFocus(Qt::OtherFocusReason);
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    interrupted_ |= type == QEvent::WindowBlocked;
    const bool is_click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if ((type != QEvent::KeyPress && type != QEvent::FocusIn && !is_click) || !watched->isWidgetType())
        return false;
    auto& widget = *static_cast<QWidget*>(watched);
    if (form_.is_released() || !holds(form_, &widget))
        return false;

    if (is_click)
        return mouse_pressed(widget);
    if (type == QEvent::FocusIn) {
        if (current_ && state_ != State::moving)
            give_focus();
        return false;
    }
    // A key that the focused widget ignored comes by again on its way up.
    const QWidget* focused = form_.window()->focusWidget();
    return (!focused || focused == &widget) && key_pressed(*static_cast<QKeyEvent*>(event));
}

bool FocusKeeper::mouse_pressed(QWidget& widget) {
    Control* target = control_of(widget);
    // A button moves the focus when it is released.
    if (!target || target == current_ || !target->is_enterable() || dynamic_cast<Button*>(target))
        return false;
    interrupted_ = false;
    // After a message box the mouse button is up again, and the press would never get its release.
    return !move_to(*target, Key::Mouse) || interrupted_;
}

bool FocusKeeper::key_pressed(QKeyEvent& event) {
    if (state_ == State::moving)
        return true;
    const QKeyCombination key = combination_of(event);
    if (current_) {
        if (current_->run_shortcut(key))
            return true;
        bool used = true;
        guarded(
            form_.kh, [&] { used = current_->key_pressed(event); }, form_.objectName());
        if (used) {
            form_.perform([] {});
            return true;
        }
    }
    return run_shortcut(key) || navigate(key);
}

bool FocusKeeper::run_shortcut(QKeyCombination key) {
    for (Control* outer = current_ ? current_->container() : &root_; outer; outer = outer->container())
        if (outer->run_shortcut(key))
            return true;
    for (Control* stop : stops(root_)) {
        auto* button = dynamic_cast<Button*>(stop);
        if (button && button->answers(key) && button->is_visible() && button->is_in_view() && button->is_enabled()) {
            button->press();
            return true;
        }
    }
    // A dialog or a work window in its own frame ends on Esc even where it has no cancel button.
    const bool framed = form_.isWindow() || qobject_cast<QMdiSubWindow*>(form_.parentWidget());
    if (key == QKeyCombination(Qt::Key_Escape) && framed) {
        form_.request_close();
        return true;
    }
    return false;
}

bool FocusKeeper::navigate(QKeyCombination key) {
    if (key == (Qt::CTRL | Qt::Key_PageDown) || key == (Qt::CTRL | Qt::Key_PageUp)) {
        for (Control* control : form_.controls()) {
            auto* found = dynamic_cast<FormPages*>(control);
            if (found && found->has_tabs() && found->is_in_view()) {
                found->turn(key.key() == Qt::Key_PageDown ? +1 : -1);
                return true;
            }
        }
        return false;
    }
    const std::optional<Key> move = movement_of(key, dynamic_cast<Button*>(current_));
    if (move)
        step(*move);
    return move.has_value();
}

}
