#pragma once

#include "ui/controls/control.h"

class QPushButton;

namespace vorn {

/// A command button. Pressing it first leaves the control that has the focus, whose rule may refuse. It is greyed while
/// the form is read-only, unless it cancels or is declared `for_viewers`. The usual captions get their icon unasked.
class Button final : public Declared<Button> {
public:
    Button(QString caption, Action action);

    /// A name from ui/icons.h, or any other of the Breeze theme.
    Button& icon(const char* name) { return icon_ = name, *this; }
    /// A key such as "Ctrl+Return" or "F2" that presses the button from anywhere in the form.
    Button& key(const char* key) { return key_ = QKeySequence(key), *this; }
    /// Esc presses the button, and no leave rule stands in its way.
    Button& cancels();
    /// No leave rule stands in the way, and the focus stays where it is.
    Button& unchecked() { return unchecked_ = true, *this; }
    /// What a right click does, such as offering a menu of related commands.
    Button& on_right_click(Action action) { return right_click_ = std::move(action), *this; }

    /// As a click does; nothing happens while the button is disabled or hidden.
    void press(Key key = Key::Command);
    bool answers(QKeyCombination key) const;

    bool key_pressed(QKeyEvent& event) override;
    bool takes_focus() const override { return true; }

private:
    friend Button& ok_button(QString, Rule);
    friend Button& cancel_button(QString);
    friend Button& small_button(QString, Action);

    QWidget* build() override;
    void show_caption(const QString& translated) override;
    bool is_disabled_for_viewers() const override { return true; }

    Action action_;
    Action right_click_;
    const char* icon_ = nullptr;
    QKeySequence key_;
    bool cancels_ = false;
    bool unchecked_ = false;
    bool is_small_ = false;
    QPushButton* button_ = nullptr;
};

Button& button(QString caption, Action action);
/// A button with only a picture. Tab passes it by.
Button& icon_button(const char* icon, QString tip, Action action);
/// One of a bar of letters or digits, for the mouse. Tab passes it by.
Button& small_button(QString caption, Action action);
/// Confirms a dialog, unless `check` refuses. Ctrl+Enter presses it.
Button& ok_button(
    QString caption = "OK", Rule check = [] {});
/// Closes the form as its close box does. Esc presses it.
Button& cancel_button(QString caption = "konec");

}
