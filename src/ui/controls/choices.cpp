/*
 * Shows a bound value as a check box, a drop-down list or a set of option buttons, and stores what
 * the user picks. For lists and option groups `value_at` turns an index into a value, and
 * `position` searches for the index whose value equals the bound one. Clicks and arrow keys go
 * through `choose`, while `show_value` works the other way and sets the widgets from the binding.
 * The item indexes and button ids must therefore equal the indexes in `choices_`.
 */
#include "ui/controls/choices.h"

#include "ui/controls/metrics.h"
#include "ui/windows/form.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace vorn {
namespace {

/// Scrolling past a list must not change its value.
class SteadyComboBox final : public QComboBox {
    // An ignored event goes on to the parent widget, so the surroundings can still scroll.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

constexpr int check_height = 20;

}

CheckBox::CheckBox(QString caption, Binding binding) : DeclaredInput(std::move(caption), std::move(binding)) {
    self_captioned_ = true;
    skip_tab();
}

QWidget* CheckBox::build() {
    box_ = new QCheckBox;
    box_->setMinimumHeight(check_height);
    // Qt sends `clicked` for the user's clicks but not for `setChecked`, so `show_value` does not
    // store anything back.
    connect(box_, &QCheckBox::clicked, this, [this](bool checked) {
        perform([&] {
            // The stored value keeps the bound type: a number becomes 1 or 0, anything else a
            // logical value.
            store(value().is_number() ? Value(int(checked)) : Value(checked));
            announce_change();
        });
    });
    return box_;
}

bool CheckBox::is_enterable() const {
    return Input::is_enterable() && !is_read_only();
}

void CheckBox::show_value() {
    box_->setChecked(value().to_bool());
    box_->setEnabled(is_enabled() && !is_read_only());
}

void CheckBox::show_caption(const QString& translated) {
    box_->setText(QString(translated).replace("&", "&&"));
}

Choices choices_of(const std::vector<Row>& rows, const AnyField& code, const AnyField& name, const QString& separator) {
    Choices choices;
    // A row with code 7 and name "Oil" gives the caption "7 - Oil" and the value 7.
    for (const Row& row : rows)
        choices.emplace_back(row.value(code).to_text() + separator + row.value(name).to_text(), row.value(code));
    return choices;
}

Choices choices_of(const QStringList& captions) {
    return Choices(captions.begin(), captions.end());
}

Chooser::Chooser(QString caption, Binding binding, Choices choices)
    : Input(std::move(caption), std::move(binding)), choices_(std::move(choices)) {}

// An entry's own value comes first. Without one the type bound at the moment decides: the third
// entry, position 2, gives its untranslated caption for a text and 3 otherwise. The position must
// be a valid index.
Value Chooser::value_at(int position) const {
    const Choice& entry = choices_[position];
    return entry.value ? *entry.value : value().is_text() ? Value(entry.caption) : Value(position + 1);
}

// With duplicate values the first entry wins.
int Chooser::position() const {
    const Value bound = value();
    for (int position = 0; position < int(choices_.size()); ++position)
        if (value_at(position) == bound)
            return position;
    return -1;
}

bool Chooser::is_enterable() const {
    return Input::is_enterable() && !is_read_only();
}

bool Chooser::is_offered(int position) const {
    return !choices_[position].enabled || choices_[position].enabled();
}

void Chooser::choose(int position) {
    perform([&] {
        // `fill` puts every entry into a drop-down list, even one that is not offered, so the test
        // is made here before storing.
        if (is_offered(position))
            store(value_at(position));
        announce_change();
    });
}

// Skips entries that are not offered: from 1 downwards with 2 withheld, it chooses 3. When nothing
// is selected the position is -1, so +1 starts at the first entry and -1 finds none.
bool Chooser::choose_neighbour(int direction) {
    for (int next = position() + direction; next >= 0 && next < int(choices_.size()); next += direction) {
        if (is_offered(next)) {
            choose(next);
            return true;
        }
    }
    return false;
}

ComboBox::ComboBox(QString caption, Binding binding, Choices choices)
    : DeclaredInput(std::move(caption), std::move(binding), std::move(choices)) {}

QWidget* ComboBox::build() {
    constexpr int visible_entries = 20;
    box_ = new SteadyComboBox;
    box_->setFocusPolicy(Qt::StrongFocus);
    box_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box_->setMaxVisibleItems(visible_entries);
    box_->setMinimumHeight(metrics::line_height);
    connect(box_, &QComboBox::activated, this, [this](int position) { choose(position); });
    fill();
    return box_;
}

void ComboBox::set_choices(Choices choices) {
    choices_ = std::move(choices);
    // Before the widget is built the new entries are just kept; `build` fills the list from them.
    if (!box_)
        return;
    // Qt selects the first item put into an empty list, so the bound value has to be shown again
    // after filling.
    fill();
    show_value();
}

void ComboBox::fill() {
    box_->clear();
    for (const Choice& entry : choices_)
        box_->addItem(form().translated(entry.caption));
}

void ComboBox::show_value() {
    box_->setCurrentIndex(position());
    box_->setEnabled(is_enabled() && !is_read_only());
}

bool ComboBox::key_pressed(QKeyEvent& event) {
    if (event.key() != Qt::Key_Up && event.key() != Qt::Key_Down)
        return false;
    if (event.modifiers().testFlag(Qt::AltModifier)) {
        box_->showPopup();
        return true;
    }
    return choose_neighbour(event.key() == Qt::Key_Down ? +1 : -1);
}

OptionGroup::OptionGroup(QString caption, Binding binding, Choices choices)
    : DeclaredInput(std::move(caption), std::move(binding), std::move(choices)) {}

QWidget* OptionGroup::build() {
    auto* panel = new QWidget;
    auto* layout = new QBoxLayout(across_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(across_ ? 2 * metrics::item_spacing : 0);
    buttons_ = new QButtonGroup(panel);
    for (const Choice& entry : choices_) {
        auto* button = new QRadioButton(form().translated(entry.caption).replace("&", "&&"));
        button->setToolTip(entry.tip);
        button->setMinimumHeight(metrics::line_height);
        // The count is read before the button is added, so the ids run 0, 1, 2 and match the
        // indexes in `choices_`.
        buttons_->addButton(button, layout->count());
        layout->addWidget(button);
    }
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int position) { choose(position); });
    return panel;
}

void OptionGroup::show_value() {
    const int chosen = position();
    // An exclusive group refuses to uncheck its checked button, which would make it impossible to
    // show that no entry has the bound value.
    buttons_->setExclusive(false);
    for (int index = 0; index < int(choices_.size()); ++index) {
        buttons_->button(index)->setChecked(index == chosen);
        buttons_->button(index)->setEnabled(is_offered(index) && !is_read_only());
    }
    buttons_->setExclusive(true);

    // The group passes its focus to the chosen button, or to the first when none is chosen. In a
    // group without entries both sides of the test are null and the method ends here.
    QWidget* focused = buttons_->button(std::max(chosen, 0));
    if (widget()->focusProxy() == focused)
        return;
    const bool had_focus = widget()->isAncestorOf(widget()->window()->focusWidget());
    widget()->setFocusProxy(focused);
    // Otherwise the keyboard focus would stay on the button chosen before.
    if (had_focus)
        focused->setFocus();
}

bool OptionGroup::key_pressed(QKeyEvent& event) {
    const bool sideways = event.key() == Qt::Key_Left || event.key() == Qt::Key_Right;
    const bool upright = event.key() == Qt::Key_Up || event.key() == Qt::Key_Down;
    if (!sideways && (!upright || across_))
        return false;
    // Left and Right count as handled even at the end of the entries. Up and Down do not, so there
    // the caller can still use them.
    return choose_neighbour(event.key() == Qt::Key_Down || event.key() == Qt::Key_Right ? +1 : -1) || sideways;
}

CheckBox& check_box(QString caption, Binding binding) {
    return *new CheckBox(std::move(caption), std::move(binding));
}

ComboBox& choice(QString caption, Binding binding, Choices choices) {
    return *new ComboBox(std::move(caption), std::move(binding), std::move(choices));
}

OptionGroup& options(QString caption, Binding binding, Choices choices) {
    return *new OptionGroup(std::move(caption), std::move(binding), std::move(choices));
}

}
