/*
 * Drives a form as a user would, by mouse clicks and key presses sent to its widgets. A control is
 * looked up by name, caption or tooltip, its tab pages are turned until it is in view, and only
 * then is it clicked or typed into. Events are settled after each input, so the next step sees
 * what the last one caused. An impossible step throws an Error, while queries read the control
 * without turning pages.
 */
#include "support/forms/form_driver.h"

#include "platform/base/error.h"
#include "ui/controls/button.h"
#include "ui/controls/choices.h"
#include "ui/controls/containers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace vorn {
namespace {

// Lets a test write "Celkem" for a caption that reads "Celkem :".
QString bare(const QString& caption) {
    const QString trimmed = caption.trimmed();
    return trimmed.endsWith(u':') ? trimmed.chopped(1).trimmed() : trimmed;
}

// A null point means the middle of the widget, which on a wide check box or radio button may lie
// beside the part that reacts; those are clicked on the indicator at the left edge instead.
void click_widget(QWidget& widget, QPoint point = {}) {
    constexpr int indicator_middle = 7;
    if (point.isNull() && (qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget)))
        point = {indicator_middle, widget.height() / 2};
    QTest::mouseClick(&widget, Qt::LeftButton, {}, point);
    settle_events();
}

void send_key(QWidget& widget, QKeyCombination key, const QString& text) {
    // No release follows: by then the key may have closed the widget, and nothing waits for one.
    QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
    // The key may delete its widget, so the pointer is checked again before the release is sent.
    const QPointer<QWidget> receiver = &widget;
    QApplication::sendEvent(receiver, &event);
    // Buttons act when Space is released, not when it is pressed.
    if (receiver && key.key() == Qt::Key_Space)
        QTest::keyRelease(receiver.data(), Qt::Key_Space);
    settle_events();
}

}

void settle_events() {
    QApplication::processEvents();
    // Widgets closed with `deleteLater` would otherwise live on, since `processEvents` leaves
    // deferred deletions waiting when no event loop runs.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lists visible labels and buttons narrower than their text needs, as "Uložit (40 of 55)". Texts
// that wrap are passed over, as they may go on to another line.
QStringList clipped_texts(const QWidget& window) {
    QStringList clipped;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const bool shows_text = qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget);
        const QString text = widget->property("text").toString();
        if (shows_text && widget->isVisible() && !text.isEmpty() && !widget->property("wordWrap").toBool() &&
            widget->width() < widget->minimumSizeHint().width())
            clipped << QString("%1 (%2 of %3)").arg(text).arg(widget->width()).arg(widget->minimumSizeHint().width());
    }
    return clipped;
}

Form& FormDriver::open_form() const {
    if (!is_open())
        throw Error("The form is not open.");
    return *form_;
}

Control& FormDriver::find(const QString& name) const {
    const auto rank = [&](const Control* control) {
        const bool is_named = control->objectName().compare(name, Qt::CaseInsensitive) == 0;
        if (!is_named && bare(control->caption()) != bare(name) && control->tooltip().trimmed() != name.trimmed())
            return 0;
        // Each weight exceeds the sum of the smaller ones, so visibility decides first, then being
        // in view, then a match by name, then taking the focus. A visible control matched by
        // caption alone has at least 9 and beats a hidden one with all the rest, which has 8. Zero
        // is left for no match.
        return 1 + control->takes_focus() + 2 * is_named + 4 * control->is_in_view() + 8 * control->is_visible();
    };
    Control* best = std::ranges::max(open_form().controls(), {}, rank);
    if (!rank(best))
        throw Error("The form " + form_->objectName() + " has no control " + name + ".");
    return *best;
}

void FormDriver::turn_pages_to(const Control& control) {
    Control* container = control.container();
    if (!container)
        return;
    // Outer pages turn first, because an inner tab bar can be clicked only once its own page
    // shows.
    turn_pages_to(*container);
    const auto* owner = dynamic_cast<FormPages*>(container);
    if (!owner || !owner->has_tabs() || owner->shows(control))
        return;
    auto* tabs = static_cast<QTabWidget*>(owner->widget());
    click_widget(*tabs->tabBar(), tabs->tabBar()->tabRect(tabs->indexOf(control.widget())).center());
}

// Asks the form's window and not the application, so keys find their target even when the window
// is not the active one. A form in the work area is brought to the front first; with nothing
// focused, the form itself takes the keys.
QWidget& FormDriver::focus_widget() const {
    Form& form = open_form();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form.parentWidget()))
        frame->mdiArea()->setActiveSubWindow(frame);
    QWidget* focused = form.window()->focusWidget();
    return focused ? *focused : form;
}

Control& FormDriver::reach(const QString& name) {
    focus_widget();
    Control& control = find(name);
    turn_pages_to(control);
    if (!control.is_visible() || !control.is_in_view())
        throw Error("The control " + name + " is not in view.");
    return control;
}

FormDriver& FormDriver::type(const QString& name, const QString& text) {
    Control& control = reach(name);
    if (!control.has_focus())
        click_widget(*control.widget());
    if (!control.has_focus())
        throw Error("The control " + name + " did not get the focus; " + focused() + " has it.");
    // Selects the old text, so that the first character typed replaces it; for an empty text
    // Backspace must do that, as there is nothing to type.
    press("Ctrl+A");
    return text.isEmpty() ? press("Backspace") : keys(text);
}

FormDriver& FormDriver::fill(const QString& name, const QString& text) {
    type(name, text);
    // Return would only add a line to a multi-line text, so Tab leaves it.
    return press(qobject_cast<QPlainTextEdit*>(&focus_widget()) ? "Tab" : "Return");
}

FormDriver& FormDriver::keys(const QString& text) {
    for (const QChar character : text) {
        if (character == u'\n' || character == u'\t')
            press(character == u'\n' ? "Return" : "Tab");
        else
            send_key(focus_widget(), Qt::Key(character.toUpper().unicode()), character);
    }
    return *this;
}

FormDriver& FormDriver::press(const char* key) {
    const QKeyCombination combination = QKeySequence(key)[0];
    if (combination.key() == Qt::Key_unknown)
        throw Error(QString("There is no key ") + key + ".");
    send_key(focus_widget(), combination, combination.key() == Qt::Key_Space ? " " : "");
    return *this;
}

FormDriver& FormDriver::click(const QString& name) {
    Control& control = reach(name);
    // Reaching a page has already clicked its tab.
    if (!dynamic_cast<FormPage*>(&control))
        click_widget(*control.widget());
    return *this;
}

FormDriver& FormDriver::double_click(const QString& name) {
    QWidget* widget = reach(name).widget();
    click_widget(*widget);
    QTest::mouseDClick(widget, Qt::LeftButton);
    settle_events();
    return *this;
}

FormDriver& FormDriver::choose(const QString& name, const QString& entry) {
    auto& chooser = dynamic_cast<Chooser&>(reach(name));
    const Choices& choices = chooser.choices();
    // An exact caption wins over a beginning: with "10" and "1" in the list, "1" picks the second.
    auto found = std::ranges::find(choices, entry, &Choice::caption);
    if (found == choices.end())
        found =
            std::ranges::find_if(choices, [&](const Choice& one) { return one.caption.trimmed().startsWith(entry); });
    if (found == choices.end())
        throw Error("The control " + name + " has no entry " + entry + ".");
    const int position = int(found - choices.begin());

    auto* list = qobject_cast<QComboBox*>(chooser.widget());
    if (!list) {
        // Counts on the radio buttons being found in the order of the choices.
        click_widget(*chooser.widget()->findChildren<QRadioButton*>().at(position));
        return *this;
    }
    click_widget(*list);
    // The click may have opened the list already; it is opened here only if not.
    if (!list->view()->isVisible() && chooser.has_focus())
        list->showPopup();
    if (list->view()->isVisible()) {
        list->view()->setCurrentIndex(list->model()->index(position, 0));
        QTest::keyClick(list->view(), Qt::Key_Return);
        settle_events();
    }
    return *this;
}

FormDriver& FormDriver::tick(const QString& name, bool ticked) {
    // A click toggles, so it is sent only when the state differs.
    return is_ticked(name) == ticked ? *this : click(name);
}

FormDriver& FormDriver::close() {
    // A form in the work area is closed through its frame, its parent. The form may refuse, which
    // `is_open` tells afterwards.
    Form& form = open_form();
    (form.isWindow() ? &form : form.parentWidget())->close();
    settle_events();
    return *this;
}

QString FormDriver::text(const QString& name) const {
    const Control& control = find(name);
    if (const auto* edit = qobject_cast<QLineEdit*>(control.widget()))
        return edit->text();
    if (const auto* edit = qobject_cast<QPlainTextEdit*>(control.widget()))
        return edit->toPlainText();
    // A chooser gives the caption of its chosen entry, or an empty text when none is chosen.
    if (const auto* chooser = dynamic_cast<const Chooser*>(&control))
        return chooser->position() < 0 ? QString() : chooser->choices()[chooser->position()].caption;
    return control.widget()->property("text").toString().trimmed();
}

bool FormDriver::is_ticked(const QString& name) const {
    return find(name).widget()->property("checked").toBool();
}

bool FormDriver::is_enabled(const QString& name) const {
    const auto* input = dynamic_cast<const Input*>(&find(name));
    // A read-only input counts as disabled, since the user cannot change it.
    return find(name).is_enabled() && !(input && input->is_read_only());
}

bool FormDriver::is_visible(const QString& name) const {
    const Control& control = find(name);
    // Only a page must also be in view; a control on a page not turned to still counts as visible.
    return control.is_visible() && (control.is_in_view() || !dynamic_cast<const FormPage*>(&control));
}

FormDriver& FormDriver::enter_to(const QString& name) {
    // No form of ours has more stops between two boxes than this.
    constexpr int most_presses = 30;
    // Presses nothing when the control has the focus already. Running out of presses fails the
    // test but does not throw, so the caller goes on.
    for (int presses = 0; presses < most_presses && !has_focus(name); ++presses)
        keys("\n");
    EXPECT_TRUE(has_focus(name)) << name.toStdString() << ", not " << focused().toStdString();
    return *this;
}

bool FormDriver::has_focus(const QString& name) const {
    return find(name).has_focus();
}

bool FormDriver::holds_keyboard() const {
    const Control* current = open_form().current();
    const QWidget* focus = QApplication::focusWidget();
    // Stricter than `has_focus`: the window must be active and the application's focus must lie in
    // the current control or in a widget inside it.
    return current && focus && QApplication::activeWindow() == open_form().window() &&
           (focus == current->widget() || current->widget()->isAncestorOf(focus));
}

QString FormDriver::focused() const {
    const Control* current = open_form().current();
    // Falls back to the caption for a control without a name, so that messages can still tell
    // which it is.
    return !current ? QString() : current->objectName().isEmpty() ? bare(current->caption()) : current->objectName();
}

}
