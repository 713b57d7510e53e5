#pragma once

#include "ui/controls/binding.h"
#include "ui/controls/control.h"

namespace vorn {

/// A control that shows and edits one bound value.
class Input : public Control {
public:
    Value value() const;
    /// Writes the bound value and shows it, dropping whatever was being typed. No rule runs.
    void set_value(const Value& value);
    const Binding& binding() const { return binding_; }
    /// By its declaration, by its binding, or because the whole form is.
    bool is_read_only() const;
    /// Shows the bound value in place of whatever was being typed.
    virtual void drop_typing() {}
    void add_change_rule(Action action) { change_rules_.push_back(std::move(action)); }

    QLabel* label_widget() override;

protected:
    Input(QString caption, Binding binding);

    /// Writes a value that the user gave. The change rules follow with the next `announce_change`.
    /// `shown` is what the control showed before the user typed.
    void store(const Value& value, const std::optional<Value>& shown = {});
    void announce_change();
    void attached() override;

private:
    template <class, class>
    friend class DeclaredInput;

    Binding resolved() const;

    Binding binding_;
    Predicate read_only_when_;
    std::vector<Action> change_rules_;
    bool change_pending_ = false;
};

/// The options of every control with a bound value.
template <class Self, class Base = Input>
class DeclaredInput : public Declared<Self, Base> {
public:
    /// Runs when the user has changed the value: on leaving a box, and at once for a click, a choice or an arrow.
    Self& on_change(Action action) { return this->add_change_rule(std::move(action)), this->self(); }
    Self& read_only_when(Predicate holds) { return input().read_only_when_ = std::move(holds), this->self(); }
    Self& read_only(bool holds = true) {
        return read_only_when([holds] { return holds; });
    }

protected:
    using Declared<Self, Base>::Declared;

private:
    Input& input() { return *this; }
};

}
