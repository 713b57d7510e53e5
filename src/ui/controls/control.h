#pragma once

#include "ui/controls/rule.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QLabel;
class QWidget;

namespace vorn {

class Control;
class Cursor;
class Form;
class Kh;

/// The controls that a form or a container is declared with, in the order of the Tab key.
using Controls = std::vector<std::reference_wrapper<Control>>;

/// One item of a form's declaration: a box, a button, a grid or a container of others. It is made by a function such
/// as `text` or `button`, belongs to the container or form it is put in, and lives as long as that form.
///
/// A new kind of control derives from Declared<Itself>, makes its widget in `build` and overrides the hooks it needs.
class Control : public QObject {
public:
    /// Moves the focus here, turning to the page if need be. No leave rule runs. From inside a leave rule it decides
    /// where the focus goes next.
    void focus();
    bool has_focus() const;
    /// A caption that stays. For one that follows the form's state declare `caption_from`.
    void set_caption(const QString& caption);
    const QString& caption() const { return caption_; }
    const QString& tooltip() const { return tip_; }
    void add_leave_rule(Rule rule) { leave_rules_.push_back(std::move(rule)); }
    bool has_leave_rules() const { return !leave_rules_.empty(); }

    Form& form() const;
    Kh& kh() const;
    /// Null until the control has been built, just before its form shows.
    QWidget* widget() const { return widget_; }
    Control* container() const { return container_; }
    const Controls& members() const { return members_; }

    // The rest is for the form, for containers, and for a grid that uses a box as its cell editor.

    /// Makes `form` and `focus` usable before the widgets are built.
    void belong_to(Form& form);
    /// Joins the form and builds the widget. `container` becomes the owner.
    void attach(Form& form, Control* container);
    /// Applies the conditions and shows the bound value, here and in all members.
    void refresh();
    /// Runs the enter rules; false when one refuses.
    bool enter(Key key);
    /// Stores what was typed and, unless by Escape, runs the change and leave rules; false keeps the focus.
    bool leave(Key key);
    /// Takes up the work again when the focus stays here after `leave`. No rule runs.
    virtual void resume() { entered(Key::Command); }
    /// Sees a key before the form does; true when it was used.
    virtual bool key_pressed(QKeyEvent& event);
    /// Runs the action declared for the key with `on_key`; true when there was one.
    bool run_shortcut(QKeyCombination key);

    /// Whether the focus rests on this control as a whole. Otherwise it passes to the members.
    virtual bool takes_focus() const { return false; }
    virtual bool is_enterable() const;
    bool is_enabled() const;
    /// Visible, though perhaps on a page that is not in front.
    bool is_visible() const;
    bool is_tab_stop() const;
    /// The record of the bare fields inside this container, in place of the form's.
    virtual Cursor* record() const { return nullptr; }
    /// Brings a member into view, as pages do.
    virtual void reveal(Control& member);
    /// False for a member that is out of view.
    virtual bool shows(const Control& member) const;

    /// False while a page that holds the control is not in front.
    bool is_in_view() const;
    bool contains(const Control& other) const;

    /// Makes the label that stands in front of the widget, for the container to place; null when there is none.
    virtual QLabel* label_widget();
    bool grows(Qt::Orientation orientation) const;

protected:
    explicit Control(QString caption = {}, Controls members = {});

    /// Called once, when the members have their widgets.
    virtual QWidget* build() = 0;
    /// Called after every action of the form, so it must be cheap when nothing changed.
    virtual void show_value() {}
    /// For a control that is `self_captioned_`.
    virtual void show_caption(const QString&) {}
    /// The control's own part of `enter`, after the declared rules.
    virtual void entered(Key) {}
    /// The control's own part of `leave`, before the declared rules.
    virtual bool settle(Key) { return true; }
    /// Whether the control is greyed while the form is read-only.
    virtual bool is_disabled_for_viewers() const { return false; }

    /// Called when the form is known, before the members and the widget are built.
    virtual void attached() {}

    QLabel* make_label();
    void add_member(Control& member);
    /// Runs something that the user set off: a fault is caught and shown, and the form is refreshed afterwards.
    void perform(const Action& action);

    Qt::Orientations growth_;
    bool for_viewers_ = false;
    /// The caption is part of the widget, as on a button, and not a label in front.
    bool self_captioned_ = false;

private:
    template <class, class>
    friend class Declared;

    void show_texts();

    QString caption_;
    QString tip_;
    std::function<QString()> caption_from_;
    std::function<QString()> tip_from_;
    std::vector<Predicate> enabled_when_;
    std::vector<Predicate> visible_when_;
    Predicate tab_stop_when_;
    std::vector<Rule> enter_rules_;
    std::vector<Rule> leave_rules_;
    std::vector<std::pair<QKeySequence, Action>> shortcuts_;

    Controls members_;
    Form* form_ = nullptr;
    Control* container_ = nullptr;
    QPointer<QWidget> widget_;
    QLabel* label_ = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
};

/// The options that every control can be declared with. Conditions are asked again after every action of the form.
template <class Self, class Base = Control>
class Declared : public Base {
public:
    /// The name that tests know the control by. A control bound to a field has the field's name already.
    Self& named(const QString& name) { return this->setObjectName(name), self(); }
    Self& tip(QString text) { return control().tip_ = std::move(text), self(); }
    Self& tip_from(std::function<QString()> text) { return control().tip_from_ = std::move(text), self(); }
    Self& caption_from(std::function<QString()> text) { return control().caption_from_ = std::move(text), self(); }

    Self& enabled_when(Predicate holds) { return control().enabled_when_.push_back(std::move(holds)), self(); }
    Self& visible_when(Predicate holds) { return control().visible_when_.push_back(std::move(holds)), self(); }
    /// For what is settled when the form opens.
    Self& enabled_if(bool holds) { return enabled_when(constant(holds)); }
    Self& visible_if(bool holds) { return visible_when(constant(holds)); }
    /// Stays usable while the form is read-only.
    Self& for_viewers() { return control().for_viewers_ = true, self(); }

    /// Tab and Enter pass the control by; the arrow keys and the mouse still reach it.
    Self& skip_tab() { return tab_stop_when(constant(false)); }
    Self& tab_stop_when(Predicate holds) { return control().tab_stop_when_ = std::move(holds), self(); }
    /// A refusal makes the focus pass the control by. On a container: when the focus comes in from outside.
    Self& on_enter(Rule rule) { return control().enter_rules_.push_back(std::move(rule)), self(); }
    /// Runs when the typed value has been stored; a refusal keeps the focus. On a container: when the focus goes out.
    Self& on_leave(Rule rule) { return this->add_leave_rule(std::move(rule)), self(); }
    /// A key such as "F2" or "Ctrl+Return" that acts while the focus is here or in a member.
    Self& on_key(const char* key, Action action) {
        return control().shortcuts_.emplace_back(QKeySequence(key), std::move(action)), self();
    }

    /// Takes the room that is left over in that direction.
    Self& grow(Qt::Orientations directions = Qt::Horizontal) { return control().growth_ = directions, self(); }

protected:
    using Base::Base;
    Self& self() { return static_cast<Self&>(*this); }

private:
    Control& control() { return *this; }
    static Predicate constant(bool value) {
        return [value] { return value; };
    }
};

}
