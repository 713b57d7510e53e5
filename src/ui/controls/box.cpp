/*
 * Connects an edit line with a bound value. On entry the box remembers the value it shows; on
 * leaving, typed text is stored, checked and announced, in that order. Step buttons, the picker
 * icon, their keys and a double click take a common path that stores pending typing first. The
 * edit line's modified flag tells whether there is typing, and while it is set a refresh does not
 * overwrite the text.
 */
#include "ui/controls/box.h"

#include "frame/kh.h"
#include "platform/base/picture.h"
#include "ui/controls/metrics.h"
#include "ui/style.h"
#include "ui/windows/form.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

namespace vorn {
namespace {

constexpr int step_button_width = 16;
// The width from which a field with two decimals counts as an amount: 10 wide does, 9 wide does
// not.
constexpr int narrowest_amount = 10;

EntryKind kind_of(const Binding& binding) {
    // A variable or computed value has no column, so its present value decides. One that is
    // neither a number nor a date is edited as text.
    if (!binding.column()) {
        const Value value = binding.get();
        return value.is_number() ? EntryKind::Number : value.is_date() ? EntryKind::Date : EntryKind::Text;
    }
    switch (binding.column()->type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Logical:
    case FieldType::DateTime:
        return EntryKind::Text;
    case FieldType::Date:
        return EntryKind::Date;
    default:
        return EntryKind::Number;
    }
}

QString number_picture_of(const Binding& binding) {
    const auto& column = binding.column();
    if (column && column->type == FieldType::Number)
        return number_picture(column->width, column->decimals,
                              column->decimals == 2 && column->width >= narrowest_amount);
    // Without a number column the present value decides: one with decimals gets the picture with
    // two decimal places, a whole number the plain one.
    return binding.get().to_decimal().decimals() ? "999 999 999.99" : "999999999";
}

}

Box::Box(QString caption, Binding binding, std::optional<EntryKind> kind, QString picture)
    : Input(std::move(caption), std::move(binding)), picture_(std::move(picture)), kind_(kind) {}

QWidget* Box::build() {
    prepare();
    edit_ = new PictureEdit;
    apply_format();
    if (secret_)
        edit_->setEchoMode(QLineEdit::Password);
    if (steps_)
        add_step_buttons();
    if (pick_icon_) {
        QAction* action = edit_->addAction(QIcon::fromTheme(pick_icon_), QLineEdit::TrailingPosition);
        connect(action, &QAction::triggered, this, [this] { run_from_box([this] { pick(); }); });
        // The double click reaches the edit line, not this object, so a filter is needed to turn
        // it into a pick.
        edit_->installEventFilter(this);
    }
    return edit_;
}

void Box::apply_format() {
    if (!kind_)
        kind_ = kind_of(binding());
    const auto& column = binding().column();
    int length = length_;
    if (kind_ == EntryKind::Number) {
        // A picture may hold just a function and no mask. For a variable with a whole number "@L"
        // becomes "@L 999999999", and an empty picture becomes "999999999".
        if (picture_.isEmpty() || Picture(picture_).mask.isEmpty())
            picture_ = (picture_ + ' ' + number_picture_of(binding())).trimmed();
        // A range decides by its lower end. Otherwise decimals or grouped digits allow a minus:
        // "999 999" takes one, "999" does not.
        edit_->set_signed(range_ ? range_->low < 0 : Picture(picture_).decimals() > 0 || picture_.contains("9 9"));
    } else if (!length && column && column->type == FieldType::Text) {
        // A length set explicitly wins over the width of the column.
        length = column->width;
    }
    edit_->set_format(*kind_, picture_, length);
    edit_->set_characters(characters_);
}

void Box::reformat(QString picture) {
    picture_ = std::move(picture);
    // The kind is derived from the binding again, even if the constructor was given one. Before
    // build() it is enough to remember the picture, since build() applies it.
    kind_.reset();
    if (!edit_)
        return;
    apply_format();
    drop_typing();
}

void Box::add_step_buttons() {
    // Keeps the text from running under the buttons, which lie inside the edit line.
    edit_->setTextMargins(metrics::text_margin, 0, step_button_width, 0);
    auto* layout = new QVBoxLayout(edit_);
    layout->setContentsMargins(0, 2, 2, 2);
    layout->setSpacing(0);
    for (const int direction : {+1, -1}) {
        auto* button = new QToolButton;
        button->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRaise(true);
        button->setAutoRepeat(true);
        // A button that took the focus would make the user leave the box with each click.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        button->setFixedWidth(step_button_width);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        layout->addWidget(button, 1, Qt::AlignRight);
        connect(button, &QToolButton::clicked, this, [=, this] { run_from_box([=, this] { step(direction); }); });
    }
}

bool Box::is_typing() const {
    return edit_->isModified();
}

bool Box::is_enterable() const {
    return Input::is_enterable() && !is_read_only();
}

void Box::show_value() {
    const bool read_only = is_read_only();
    // A box whose value may only be picked refuses typing as well, yet its icon below stays
    // enabled unless the box is read-only.
    if (edit_->isReadOnly() != (read_only || picked_only_))
        edit_->setReadOnly(read_only || picked_only_);
    for (QAction* action : edit_->actions())
        action->setEnabled(!read_only);
    if (!is_typing())
        edit_->set_value(value());
    show_background();
}

void Box::show_background() {
    if (!background_)
        return;
    const std::optional<QRgb> colour = background_();
    if (colour == shown_background_)
        return;
    shown_background_ = colour;
    // An invalid QVariant removes the property, which takes the special colour away.
    edit_->setProperty(box_background_property, colour ? QVariant(QColor(*colour)) : QVariant());
    edit_->update();
}

void Box::drop_typing() {
    edit_->set_value(value());
}

void Box::entered(Key key) {
    // This is the value the user starts from. It accompanies the first write, so that a change
    // made by another station in the meantime can be noticed.
    shown_ = value();
    if (key != Key::Mouse)
        edit_->begin_entry();
    else if (kind_ == EntryKind::Number) // The click that is under way would undo the selection.
        QTimer::singleShot(0, edit_, [this] { edit_->begin_entry(); });
}

bool Box::store_typed() {
    if (!is_typing())
        return true;
    // No value means that the text cannot be read; nothing is stored and the caller decides what
    // follows.
    std::optional<Value> typed = edit_->value();
    if (!typed)
        return false;
    if (range_)
        typed = std::clamp(typed->to_decimal(), range_->low, range_->high);
    take(*typed);
    return true;
}

void Box::take(const Value& value) {
    // The entry value is handed over once. For a second write during the same stay it would be
    // outdated by the box's own first write and look like another station's change.
    store(value, std::exchange(shown_, std::nullopt));
    drop_typing();
}

bool Box::settle(Key key) {
    const bool valid = store_typed();
    // Escape never holds the user in the box. Readable typing has been stored by now but is
    // neither checked nor announced; unreadable text gives way to the stored value.
    if (key == Key::Escape) {
        drop_typing();
        return true;
    }
    if (!valid) {
        kh().notice(kh().tx("Neplatné datum."));
        edit_->begin_entry();
        return false;
    }
    // The check runs after storing, so it sees the new value. A refusal keeps the change from
    // being announced.
    if (!check(key))
        return false;
    announce_change();
    return true;
}

void Box::pick() {
    const Value before = value();
    if (picker_)
        picker_();
    // The action may have written the value itself, yet the change is the user's.
    if (const Value picked = value(); picked != before) {
        // Puts the old value back so that the new one is written by take(), together with the
        // value shown on entry. If the picker changed 5 to 7, the binding goes back to 5 and then
        // receives 7 as a typed value would.
        binding().set(before);
        take(picked);
    }
}

void Box::step(int direction) {
    const Decimal stepped = value().to_decimal() + direction * step_size_;
    // Without a range the lower limit is 0: a step of 1 down from 0 stays at 0.
    take(range_ ? std::clamp(stepped, range_->low, range_->high) : std::max(stepped, Decimal(0)));
}

void Box::run_from_box(const Action& action) {
    if (is_read_only())
        return;
    perform([&] {
        // Pending typing comes first so that the action builds on it: with 5 stored, 8 typed and a
        // step of 1, the up arrow gives 9.
        store_typed();
        action();
        announce_change();
    });
}

bool Box::key_pressed(QKeyEvent& event) {
    // Arrow keys on the numeric pad carry the keypad modifier and must still work; with Shift,
    // Ctrl or Alt the key is left to others.
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    if (steps_ && (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down))
        run_from_box([&] { step(event.key() == Qt::Key_Up ? +1 : -1); });
    else if (pick_icon_ && event.key() == Qt::Key_F4)
        run_from_box([this] { pick(); });
    else
        return false;
    return true;
}

bool Box::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick || !is_enabled())
        return false;
    run_from_box([this] { pick(); });
    // Consuming the event keeps the edit line from also selecting a word.
    return true;
}

PlainBox& text(QString caption, Binding binding, QString picture) {
    return *new PlainBox(std::move(caption), std::move(binding), EntryKind::Text, std::move(picture));
}

PlainBox& number(QString caption, Binding binding, QString picture) {
    return *new PlainBox(std::move(caption), std::move(binding), EntryKind::Number, std::move(picture));
}

PlainBox& amount(QString caption, Binding binding, QString picture) {
    return number(std::move(caption), std::move(binding), std::move(picture));
}

PlainBox& date(QString caption, Binding binding) {
    return *new PlainBox(std::move(caption), std::move(binding), EntryKind::Date);
}

PlainBox& password(QString caption, Binding binding) {
    return text(std::move(caption), std::move(binding), "NNNNNNNNNN").secret().width(20);
}

PlainBox& shown(QString caption, Binding binding, QString picture) {
    // No kind is given, so it is taken from the binding when the box is built.
    return (new PlainBox(std::move(caption), std::move(binding), {}, std::move(picture)))->read_only();
}

}
