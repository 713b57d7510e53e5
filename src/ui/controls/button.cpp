/*
 * Turns a click or Enter into the button's action and makes the usual kinds of button. Both ways
 * meet in `press`, which lets the form deal with the box being left before the action runs; a
 * right click skips that step. The OK and cancel buttons need an action that refers to the button
 * itself, so it is set after the button is made.
 */
#include "ui/controls/button.h"

#include "ui/controls/metrics.h"
#include "ui/icons.h"
#include "ui/windows/focus_keeper.h"
#include "ui/windows/frm_modal.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vorn {

Button::Button(QString caption, Action action) : Declared(std::move(caption)), action_(std::move(action)) {
    self_captioned_ = true;
}

Button& Button::cancels() {
    cancels_ = true;
    return unchecked().for_viewers();
}

QWidget* Button::build() {
    button_ = new QPushButton;
    button_->setAutoDefault(false);
    // A click does not take the focus by itself, so the box being left keeps it until `press` has
    // asked the form.
    button_->setFocusPolicy(Qt::TabFocus);
    button_->setFixedHeight(metrics::button_height);
    connect(button_, &QPushButton::clicked, this, [this] { press(Key::Mouse); });
    if (right_click_) {
        button_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button_, &QPushButton::customContextMenuRequested, this, [this] {
            if (is_enabled() && is_visible())
                perform(right_click_);
        });
    }
    return button_;
}

void Button::show_caption(const QString& translated) {
    constexpr int picture_button_width = 32;
    const char* icon = icon_ ? icon_ : icons::for_caption(caption());
    button_->setIcon(icon ? QIcon::fromTheme(icon) : QIcon());
    // Qt takes a single & as the mark of a shortcut letter, so it is doubled to be shown.
    button_->setText((icon && !translated.isEmpty() ? " " : "") + QString(translated).replace("&", "&&"));
    if (is_small_) {
        button_->setStyleSheet("QPushButton { padding: 0; min-width: 21px; max-width: 21px; font-weight: bold }");
        button_->setFixedHeight(metrics::line_height);
    } else if (translated.isEmpty()) {
        button_->setFixedWidth(picture_button_width);
    }
}

// An unchecked button commits as Escape does, which skips a box's own `check`, and the focus stays
// put. The others must first get the focus, and a refused move ends the press.
void Button::press(Key key) {
    if (!is_enabled() || !is_visible())
        return;
    // Leaving the last box may have changed what the button is allowed to do.
    if ((unchecked_ ? form().commit(Key::Escape) : form().focus_keeper().move_to(*this, key)) && is_enabled())
        perform(action_);
}

bool Button::answers(QKeyCombination key) const {
    return (cancels_ && key == QKeyCombination(Qt::Key_Escape)) || (!key_.isEmpty() && key_[0] == key);
}

bool Button::key_pressed(QKeyEvent& event) {
    const bool is_enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Ctrl+Enter is left to a button that declares it as its `key`.
    if (!is_enter || event.modifiers().testFlag(Qt::ControlModifier))
        return false;
    // Enter held down runs through the boxes, but must not go on to save.
    if (!event.isAutoRepeat())
        press(Key::Enter);
    return true;
}

Button& button(QString caption, Action action) {
    return *new Button(std::move(caption), std::move(action));
}

Button& icon_button(const char* icon, QString tip, Action action) {
    return button({}, std::move(action)).icon(icon).tip(std::move(tip)).skip_tab();
}

Button& small_button(QString caption, Action action) {
    Button& made = button(std::move(caption), std::move(action));
    made.is_small_ = true;
    return made.skip_tab();
}

Button& ok_button(QString caption, Rule check) {
    Button& made = button(caption, {});
    made.action_ = [&made, check] {
        if (check(Key::Command))
            dynamic_cast<FrmModal&>(made.form()).accept();
    };
    // A caption with an icon of its own keeps it, because `show_caption` looks it up when none is
    // set.
    return made.key("Ctrl+Return").icon(icons::for_caption(caption) ? nullptr : icons::ok);
}

Button& cancel_button(QString caption) {
    Button& made = button(std::move(caption), {});
    made.action_ = [&made] { made.form().request_close(); };
    return made.cancels();
}

}
