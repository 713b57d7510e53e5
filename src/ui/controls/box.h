#pragma once

#include "ui/controls/input.h"
#include "ui/controls/picture_edit.h"

namespace vorn {

/// A one-line entry box for a text, a number or a date. Its picture and width come from the bound field unless
/// declared. A box with rules of its own derives from DeclaredBox<Itself> and overrides `prepare`, `check`, `pick` or
/// `step`.
class Box : public Input {
public:
    PictureEdit& edit() const { return *edit_; }
    /// True while something typed has not reached the binding.
    bool is_typing() const;
    /// The picture in use, once the box is built.
    const QString& picture_text() const { return picture_; }
    /// For a box whose bound value changes its type: takes the kind from the value anew.
    void reformat(QString picture);

    bool key_pressed(QKeyEvent& event) override;
    bool takes_focus() const override { return true; }
    bool is_enterable() const override;

protected:
    /// Without a kind, the bound value's type decides.
    Box(QString caption, Binding binding, std::optional<EntryKind> kind = {}, QString picture = {});

    /// Called before the widget is built, when `kh()` is known: the place to set `picture_` from the firm's values.
    virtual void prepare() {}
    /// The box's own check on leaving, after the typed value was stored and before the declared rules. Skipped by
    /// Escape. It may correct the value with `take`.
    virtual bool check(Key) { return true; }
    /// A double click, F4 or the icon in the box; only with `pick_icon_` set.
    virtual void pick();
    /// An arrow key or arrow button, +1 or -1; only with `steps_` set.
    virtual void step(int direction);
    /// Stores and shows a value as if the user had typed it.
    void take(const Value& value);

    QWidget* build() override;
    void show_value() override;
    void entered(Key key) override;
    bool settle(Key key) override;
    void drop_typing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString picture_;
    int length_ = 0;
    const char* pick_icon_ = nullptr;
    bool steps_ = false;
    /// The value can be changed only by picking.
    bool picked_only_ = false;

private:
    template <class, class>
    friend class DeclaredBox;

    struct Range {
        Decimal low;
        Decimal high;
    };

    void apply_format();
    void add_step_buttons();
    bool store_typed();
    void run_from_box(const Action& action);

    void show_background();

    std::optional<EntryKind> kind_;
    std::optional<Range> range_;
    std::function<std::optional<QRgb>()> background_;
    std::optional<QRgb> shown_background_;
    int step_size_ = 1;
    int characters_ = 0;
    bool secret_ = false;
    Action picker_;
    PictureEdit* edit_ = nullptr;
    /// What the box showed when the user entered it: what the user's change was made over.
    std::optional<Value> shown_;
};

/// The options of every box.
template <class Self, class Base = Box>
class DeclaredBox : public DeclaredInput<Self, Base> {
public:
    /// Such as "999 999.99", "9999/99", "@L 999", "@Z 999", "!!" or "@!".
    Self& picture(QString picture) { return box().picture_ = std::move(picture), this->self(); }
    /// The most characters that can be typed.
    Self& length(int characters) { return box().length_ = characters, this->self(); }
    /// The width on the screen, in characters.
    Self& width(int characters) { return box().characters_ = characters, this->self(); }
    /// A number outside is brought to the nearer bound.
    Self& range(Decimal low, Decimal high) { return box().range_ = {low, high}, this->self(); }
    /// Adds up and down arrows.
    Self& spin(int step = 1) { return box().steps_ = true, box().step_size_ = step, this->self(); }
    /// Shows "*" for every character.
    Self& secret() { return box().secret_ = true, this->self(); }
    /// Runs on a double click, F4 or the icon that appears in the box.
    Self& on_pick(Action action, const char* icon = "edit-find") {
        return box().picker_ = std::move(action), box().pick_icon_ = icon, this->self();
    }
    /// Nothing can be typed; only `on_pick` changes the value.
    Self& picked_only() { return box().picked_only_ = true, this->self(); }
    /// A colour of the box's ground that follows the form's state; none keeps the style's own.
    Self& background_from(std::function<std::optional<QRgb>()> colour) {
        return box().background_ = std::move(colour), this->self();
    }

protected:
    using DeclaredInput<Self, Base>::DeclaredInput;

private:
    Box& box() { return *this; }
};

/// A box with no rules of its own.
class PlainBox final : public DeclaredBox<PlainBox> {
public:
    PlainBox(QString caption, Binding binding, std::optional<EntryKind> kind = {}, QString picture = {})
        : DeclaredBox(std::move(caption), std::move(binding), kind, std::move(picture)) {}
};

// A caption may be empty.
PlainBox& text(QString caption, Binding binding, QString picture = {});
PlainBox& number(QString caption, Binding binding, QString picture = {});
PlainBox& amount(QString caption, Binding binding, QString picture = "999 999 999.99");
PlainBox& date(QString caption, Binding binding);
/// A user's password: up to ten digits and letters without diacritics, never shown.
PlainBox& password(QString caption, Binding binding);
/// A value of any type that is only shown, such as a total or the name beside a code.
PlainBox& shown(QString caption, Binding binding, QString picture = {});

}
