#pragma once

#include "ui/controls/input.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace vorn {

/// A check box over a logical value, or over a number that is 1 or 0. Tab and Enter pass it by, unless it is declared
/// a `tab_stop`; the arrow keys reach it.
class CheckBox final : public DeclaredInput<CheckBox> {
public:
    CheckBox(QString caption, Binding binding);
    CheckBox& tab_stop() { return tab_stop_when({}); }
    bool takes_focus() const override { return true; }
    bool is_enterable() const override;

private:
    QWidget* build() override;
    void show_value() override;
    void show_caption(const QString& translated) override;

    QCheckBox* box_ = nullptr;
};

/// One entry of a drop-down list or an option group. Without a value of its own it stands for its position, counted
/// from 1, or for its caption when a text is bound.
struct Choice {
    Choice(const char* caption) : caption(caption) {}
    Choice(QString caption) : caption(std::move(caption)) {}
    template <class T>
    Choice(QString caption, const T& value, QString tip = {}, Predicate enabled = {})
        : caption(std::move(caption)), value(Binding::to_value(value)), tip(std::move(tip)),
          enabled(std::move(enabled)) {}

    QString caption;
    std::optional<Value> value;
    QString tip;
    Predicate enabled;
};
using Choices = std::vector<Choice>;

/// "code - name" for each row, standing for the code.
Choices choices_of(const std::vector<Row>& rows, const AnyField& code, const AnyField& name,
                   const QString& separator = " - ");
Choices choices_of(const QStringList& captions);

/// What drop-down lists and option groups share: the bound value selects one of the entries.
class Chooser : public Input {
public:
    const Choices& choices() const { return choices_; }
    /// Counted from 0; -1 when no entry has the bound value.
    int position() const;
    bool takes_focus() const override { return true; }
    bool is_enterable() const override;

protected:
    Chooser(QString caption, Binding binding, Choices choices);
    /// The user's choice.
    void choose(int position);
    /// False at the end of the entries.
    bool choose_neighbour(int direction);
    bool is_offered(int position) const;

    Choices choices_;

private:
    Value value_at(int position) const;
};

/// A drop-down list. Typing a letter finds an entry; F4 and the space bar open the list.
class ComboBox final : public DeclaredInput<ComboBox, Chooser> {
public:
    ComboBox(QString caption, Binding binding, Choices choices);
    void set_choices(Choices choices);
    bool key_pressed(QKeyEvent& event) override;

private:
    QWidget* build() override;
    void show_value() override;
    void fill();

    QComboBox* box_ = nullptr;
};

/// Option buttons, one below another unless declared `across`. The arrow keys choose.
class OptionGroup final : public DeclaredInput<OptionGroup, Chooser> {
public:
    OptionGroup(QString caption, Binding binding, Choices choices);
    OptionGroup& across() { return across_ = true, *this; }
    bool key_pressed(QKeyEvent& event) override;

private:
    QWidget* build() override;
    void show_value() override;

    bool across_ = false;
    QButtonGroup* buttons_ = nullptr;
};

CheckBox& check_box(QString caption, Binding binding);
ComboBox& choice(QString caption, Binding binding, Choices choices = {});
OptionGroup& options(QString caption, Binding binding, Choices choices);

}
