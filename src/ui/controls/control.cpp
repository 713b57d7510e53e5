#include "ui/controls/control.h"

#include "frame/kh.h"
#include "platform/base/translator.h"
#include "ui/controls/metrics.h"
#include "ui/windows/focus_keeper.h"
#include "ui/windows/form.h"

#include <QLabel>

namespace vorn {
namespace {

bool all_hold(const std::vector<Predicate>& conditions) {
    return std::ranges::all_of(conditions, [](const Predicate& holds) { return holds(); });
}

bool all_accept(const std::vector<Rule>& rules, Key key) {
    return std::ranges::all_of(rules, [key](const Rule& rule) { return rule(key); });
}

}

Control::Control(QString caption, Controls members) : caption_(std::move(caption)) {
    for (Control& member : members)
        add_member(member);
}

void Control::add_member(Control& member) {
    member.setParent(this);
    member.container_ = this;
    if (form_)
        member.belong_to(*form_);
    members_.push_back(member);
}

Form& Control::form() const {
    return *form_;
}

Kh& Control::kh() const {
    return form_->kh;
}

void Control::belong_to(Form& form) {
    form_ = &form;
    for (Control& member : members_)
        member.belong_to(form);
}

void Control::attach(Form& form, Control* container) {
    form_ = &form;
    container_ = container;
    if (container)
        setParent(container);
    attached();
    for (Control& member : members_)
        member.attach(form, this);
    widget_ = build();
    widget_->setObjectName(objectName());
    show_texts();
}

void Control::set_caption(const QString& caption) {
    caption_ = caption;
    if (widget_)
        show_texts();
}

void Control::show_texts() {
    const QString translated = form_->translated(caption_);
    if (self_captioned_)
        show_caption(translated);
    if (label_)
        label_->setText(translated);
    // Tips exist only in Czech.
    if (kh().station().translator.language() == Language::Czech)
        widget_->setToolTip(tip_);
    widget_->setAccessibleName(translated.isEmpty() ? tip_ : translated);
}

QLabel* Control::label_widget() {
    return caption_.isEmpty() && !caption_from_ ? nullptr : make_label();
}

QLabel* Control::make_label() {
    if (!label_ && !self_captioned_) {
        label_ = new QLabel(form_->translated(caption_));
        label_->setTextFormat(Qt::PlainText);
        label_->setMinimumHeight(metrics::line_height);
    }
    return label_;
}

void Control::refresh() {
    if (caption_from_ || tip_from_) {
        caption_ = caption_from_ ? caption_from_() : caption_;
        tip_ = tip_from_ ? tip_from_() : tip_;
        show_texts();
    }
    enabled_ = all_hold(enabled_when_) && !(form_->is_read_only() && is_disabled_for_viewers() && !for_viewers_);
    widget_->setEnabled(enabled_);
    if (!visible_when_.empty()) {
        visible_ = all_hold(visible_when_);
        widget_->setVisible(visible_);
    }
    if (label_) {
        label_->setEnabled(is_enabled());
        label_->setVisible(is_visible() && !label_->text().isEmpty());
    }
    for (Control& member : members_)
        member.refresh();
    show_value();
}

void Control::focus() {
    form_->focus_keeper().place(*this);
}

bool Control::has_focus() const {
    const Control* current = form_ ? form_->current() : nullptr;
    return current && contains(*current);
}

bool Control::enter(Key key) {
    if (!all_accept(enter_rules_, key))
        return false;
    show_value();
    entered(key);
    return true;
}

bool Control::leave(Key key) {
    return settle(key) && (key == Key::Escape || all_accept(leave_rules_, key));
}

bool Control::key_pressed(QKeyEvent&) {
    return false;
}

bool Control::run_shortcut(QKeyCombination key) {
    for (const auto& [sequence, action] : shortcuts_) {
        if (sequence[0] != key)
            continue;
        if (form_->commit())
            perform(action);
        return true;
    }
    return false;
}

void Control::perform(const Action& action) {
    form_->perform(action);
}

bool Control::is_enterable() const {
    return takes_focus() && is_enabled() && is_visible();
}

bool Control::is_enabled() const {
    return enabled_ && (!container_ || container_->is_enabled());
}

bool Control::is_visible() const {
    return visible_ && (!container_ || container_->is_visible());
}

bool Control::is_in_view() const {
    return !container_ || (container_->shows(*this) && container_->is_in_view());
}

bool Control::is_tab_stop() const {
    return (!tab_stop_when_ || tab_stop_when_()) && (!container_ || container_->is_tab_stop());
}

bool Control::contains(const Control& other) const {
    return &other == this || (other.container_ && contains(*other.container_));
}

void Control::reveal(Control&) {
    if (container_)
        container_->reveal(*this);
}

bool Control::shows(const Control&) const {
    return true;
}

bool Control::grows(Qt::Orientation orientation) const {
    return growth_.testFlag(orientation) ||
           std::ranges::any_of(members_, [orientation](const Control& member) { return member.grows(orientation); });
}

}
