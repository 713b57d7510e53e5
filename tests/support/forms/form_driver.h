#pragma once

#include "ui/windows/form.h"

#include <QPointer>

namespace vorn {

/// Works one form as a user does, with real key and mouse events.
///
/// A control is known by its name (that of its field, unless it was `named`), its caption or its tip; blanks around a
/// caption and its colon do not matter. Of several that match, one in view wins. An unknown name throws.
class FormDriver {
public:
    explicit FormDriver(Form* form) : form_(form) {}

    /// Clicks into a box and types over its text. The box is not left.
    FormDriver& type(const QString& name, const QString& text);
    /// Types and presses Enter.
    FormDriver& fill(const QString& name, const QString& text);
    /// Types wherever the focus is; "\n" is Enter and "\t" is Tab.
    FormDriver& keys(const QString& text);
    /// One key such as "Ctrl+Return", "Esc", "Down" or "F2".
    FormDriver& press(const char* key);
    /// Any control; for a page, its tab. These turn to the control's page first.
    FormDriver& click(const QString& name);
    FormDriver& double_click(const QString& name);
    /// The entry of a drop-down list or option group whose caption begins so.
    FormDriver& choose(const QString& name, const QString& entry);
    /// Clicks a check box unless it is in that state already.
    FormDriver& tick(const QString& name, bool ticked = true);
    /// The window's close box.
    FormDriver& close();
    /// Presses Enter until the focus is on that control, as a user goes through a form; fails the test if it never is.
    FormDriver& enter_to(const QString& name);

    bool is_open() const { return form_ && !form_->is_released(); }
    /// What the control shows.
    QString text(const QString& name) const;
    bool is_ticked(const QString& name) const;
    /// Whether the user can change or press it.
    bool is_enabled(const QString& name) const;
    bool is_visible(const QString& name) const;
    bool has_focus(const QString& name) const;
    /// Whether what the user types reaches the form: its window is the active one and the toolkit's focus is in the
    /// control that the form holds current.
    bool holds_keyboard() const;
    /// The name, or else the caption, of the control that has the focus.
    QString focused() const;

    template <class T = Form>
    T& form() const {
        return dynamic_cast<T&>(open_form());
    }
    template <class T = Control>
    T& control(const QString& name) const {
        return dynamic_cast<T&>(find(name));
    }

private:
    Form& open_form() const;
    Control& find(const QString& name) const;
    /// Brings the control into view.
    Control& reach(const QString& name);
    void turn_pages_to(const Control& control);
    QWidget& focus_widget() const;

    QPointer<Form> form_;
};

/// Lets all pending events happen, the deletion of closed windows too.
void settle_events();

/// The labels and buttons of the window that show less than their whole text, each as "text (width of needed)".
QStringList clipped_texts(const QWidget& window);

}
