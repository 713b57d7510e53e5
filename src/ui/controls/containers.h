#pragma once

#include "ui/controls/control.h"

class QGridLayout;
class QTabWidget;

namespace vorn {

/// Controls one below another, with their labels in one column. A composite such as the VAT panel derives from
/// Declared<Itself, Stack> and calls `add` in its constructor.
class Stack : public Control {
public:
    /// Only until the form opens.
    void add(const Controls& controls);

protected:
    explicit Stack(QString caption = {}, Controls members = {}) : Control(std::move(caption), std::move(members)) {}

    QWidget* build() override;
    void lay_out(QWidget& widget);
    void show_value() override;

private:
    void align_labels();
    void share_spare_height();

    /// The labels of the first column, with those of the unframed stacks inside.
    std::vector<QLabel*> labels_;
    QGridLayout* layout_ = nullptr;
    /// The layout's line of each member, and the line that takes the spare height when no shown member wants it.
    std::vector<int> lines_;
    int spare_line_ = 0;
};

class FormStack final : public Declared<FormStack, Stack> {
public:
    explicit FormStack(Controls members) : Declared({}, std::move(members)) {}
};

/// A stack in a frame with a title.
class FormGroup final : public Declared<FormGroup, Stack> {
public:
    FormGroup(QString title, Controls members);

private:
    QWidget* build() override;
    void show_caption(const QString& translated) override;
};

/// Controls side by side on one line. In a stack, the first one's label joins the column of labels.
class FormRow final : public Declared<FormRow> {
public:
    enum class Kind { Line, Columns, ButtonBar };
    FormRow(Kind kind, Controls members, QString caption = {})
        : Declared(std::move(caption), std::move(members)), kind_(kind) {}
    QLabel* label_widget() override;
    /// With hardly any room between the members.
    FormRow& tight() { return is_tight_ = true, *this; }
    bool is_button_bar() const { return kind_ == Kind::ButtonBar; }

private:
    QWidget* build() override;

    Kind kind_;
    bool is_tight_ = false;
};

/// Lines of controls whose labels and boxes also line up downwards.
class FormMatrix final : public Declared<FormMatrix> {
public:
    explicit FormMatrix(std::vector<Controls> lines);

private:
    QWidget* build() override;

    std::vector<Controls> lines_;
};

/// One page of `pages`.
class FormPage final : public Declared<FormPage, Stack> {
public:
    FormPage(QString caption, Controls members);
    /// Runs whenever the page comes to the front.
    FormPage& on_activate(Action action) { return activated_ = std::move(action), *this; }
    /// Brings the page to the front. A focus that was on another page moves to this one.
    void activate();
    bool is_active() const;

private:
    friend class FormPages;
    QWidget* build() override;

    Action activated_;
};

/// Pages with tabs; Ctrl+PgDn and Ctrl+PgUp turn them. Turning first leaves the control that has the focus.
class FormPages final : public Declared<FormPages> {
public:
    explicit FormPages(std::vector<std::reference_wrapper<FormPage>> pages);
    /// Only the program turns the pages.
    FormPages& without_tabs() { return has_tabs_ = false, *this; }

    bool has_tabs() const { return has_tabs_; }
    FormPage& current() const { return pages_[current_]; }
    /// Turns to the next (+1) or previous (-1) page, as the user does.
    void turn(int direction);
    void reveal(Control& member) override;
    bool shows(const Control& member) const override { return &member == &current(); }

private:
    QWidget* build() override;
    void show_value() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void turn_by_user(int index, Key key);

    std::vector<std::reference_wrapper<FormPage>> pages_;
    int current_ = 0;
    bool has_tabs_ = true;
    QTabWidget* tabs_ = nullptr;
};

FormStack& stack(Controls members);
FormGroup& group(QString title, Controls members);
FormRow& row(Controls members);
/// With a label of its own, as for a line of buttons or check boxes.
FormRow& row(QString caption, Controls members);
/// Groups, stacks or grids side by side, aligned at their tops.
FormRow& beside(Controls members);
/// The bar at the foot of a form or page. Buttons stand at its right; those before a `gap()` at its left.
FormRow& buttons(Controls members);
FormMatrix& matrix(std::vector<Controls> lines);
FormPage& page(QString caption, Controls members);
FormPages& pages(std::vector<std::reference_wrapper<FormPage>> pages);

}
