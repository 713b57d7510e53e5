#pragma once

#include "ui/controls/control.h"

namespace vorn {

/// Keeps which control of a form has the focus, and moves it by the enter and leave protocol.
///
/// Only keys, clicks and the program move it. The toolkit's own focus merely follows, so no rule runs when a message
/// box or another window becomes active. Its states and invariants are written at the top of its source.
class FocusKeeper : public QObject {
public:
    FocusKeeper(Form& form, Control& root);

    Control* current() const { return current_; }
    /// Starts watching the keys and the mouse, and focuses the first control unless one was placed.
    void begin();
    /// The user's move to a given control; false when the control left or the one entered refuses.
    bool move_to(Control& target, Key key);
    /// The user's move to the next or previous control, by the direction of the key.
    void step(Key key);
    /// The program's move: what was typed is stored, but no leave rule runs. A container passes it to a member.
    void place(Control& target);
    /// Leaves the current control and its containers without moving; false when one refuses.
    bool commit(Key key);
    /// Moves on from a control that was hidden or disabled, and gives the toolkit's focus to the current one.
    void keep();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The controls inside `container` that the focus can rest on, whether or not it may now.
    static std::vector<Control*> stops(Control& container);
    Control* control_of(const QWidget& widget) const;
    /// The enterable controls in view, in the order in which a key meets them from the current one.
    std::vector<Control*> candidates(Key key) const;

    bool leave_current(Key key);
    bool leave_containers(const Control* towards, Key key);
    bool run_leave_rules(Control& control, Key key);
    bool enter(Control& target, Key key);
    void request(Control& target) { requested_ = &target; }
    void place_now(Control& target);
    void fall_forward();
    void settle();
    void resume();
    void give_focus();

    bool key_pressed(QKeyEvent& event);
    bool run_shortcut(QKeyCombination key);
    bool navigate(QKeyCombination key);
    bool mouse_pressed(QWidget& widget);

    enum class State { unopened, idle, moving };

    Form& form_;
    Control& root_;
    State state_ = State::unopened;
    Control* current_ = nullptr;
    Control* requested_ = nullptr;     ///< Where a running rule, or the form before it opened, asked the focus to go.
    Control* next_to_leave_ = nullptr; ///< The innermost container that the move under way has not left yet.
    bool interrupted_ = false;         ///< A modal window opened since the last click began.
};

}
