#include "ui/controls/input.h"

#include "frame/kh.h"
#include "platform/xbase/errors.h"
#include "ui/windows/form.h"

namespace vorn {

Input::Input(QString caption, Binding binding) : Control(std::move(caption)), binding_(std::move(binding)) {
    if (binding_.column())
        setObjectName(binding_.column()->name);
}

void Input::attached() {
    binding_ = resolved();
}

Binding Input::resolved() const {
    for (const Control* outer = container(); outer && binding_.needs_record(); outer = outer->container())
        if (Cursor* record = outer->record())
            return {*record, binding_.column()->name};
    return form().resolved(binding_);
}

QLabel* Input::label_widget() {
    // Even an empty label keeps the control in the column of the boxes.
    return make_label();
}

bool Input::is_read_only() const {
    return !binding_.is_writable() || (read_only_when_ && read_only_when_()) ||
           (form().is_read_only() && !for_viewers_);
}

Value Input::value() const {
    return binding_.needs_record() ? resolved().get() : binding_.get();
}

void Input::set_value(const Value& value) {
    if (binding_.needs_record())
        binding_ = resolved();
    binding_.set(value);
    if (!widget())
        return;
    drop_typing();
    show_value();
}

void Input::store(const Value& value, const std::optional<Value>& shown) {
    const QString before = binding_.get().to_text();
    if (value.is_number() && value == binding_.get())
        return;
    try {
        if (shown)
            binding_.set(value, *shown);
        else
            binding_.set(value);
    } catch (const LockError& refusal) {
        // Somebody else is editing the row: nothing is amiss, and the control shows the stored value again.
        return kh().warn(refusal.message());
    }
    change_pending_ |= binding_.get().to_text() != before;
}

void Input::announce_change() {
    if (!std::exchange(change_pending_, false))
        return;
    for (const Action& rule : change_rules_)
        rule();
}

}
