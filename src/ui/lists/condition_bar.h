#pragma once

#include "platform/xbase/selection.h"
#include "ui/controls/containers.h"
#include "ui/controls/period_box.h"

namespace vorn {

/// One condition of a report: a check box that switches it on, and one value or a range of them. In a stack the check
/// box stands in the column of labels.
class ConditionBar final : public Declared<ConditionBar> {
public:
    enum class Kind { Single, Interval, Periods };
    ConditionBar(Kind kind, QString caption, ValueRange values, PeriodBounds bounds = {});

    /// What the condition tests in a row, and what the heading calls it: by default the caption without its colon.
    ConditionBar& tests(RowValue tested, QString label = {});
    ConditionBar& ticked(bool is_on = true) { return is_on_ = is_on, *this; }
    /// Gives the boxes a lookup, which answers a new value or nothing.
    ConditionBar& on_pick(std::function<std::optional<Value>(const Value&)> look_up);
    ConditionBar& picks_partners();
    ConditionBar& picks_accounts();
    /// The boxes are named NAME_od and NAME_do, a single one NAME_od, and the check box NAME.
    ConditionBar& named(const QString& name);

    bool is_on() const { return is_on_; }
    const Value& from() const { return values_.from; }
    /// Of a single value, that value.
    const Value& to() const { return std::max(values_.from, values_.to); }
    /// Every value passes a condition that is off.
    bool admits(const Value& value) const { return !is_on_ || values_.contains(value); }
    /// "Částka: 100-200"; empty while the condition is off.
    QString podmp(const QString& label) const { return is_on_ ? values_.podmp(label) : QString(); }
    /// Empty while the condition is off, or without `tests`.
    Selection selection() const;

    QLabel* label_widget() override { return holder_; }

private:
    QWidget* build() override;
    void show_value() override;

    ValueRange values_;
    bool is_on_ = false;
    std::optional<RowValue> tested_;
    QString label_;
    Control* chbox_;
    std::vector<Box*> boxes_;
    QLabel* holder_ = nullptr;
};

// The start values also give the type: text, number or date.
ConditionBar& cnt_zadani(QString caption, Value value, QString picture = {});
ConditionBar& cnt_interval(QString caption, Value from, Value to, QString picture = {});
ConditionBar& cnt_obdobi(QString caption, int from, int to, PeriodBounds bounds = {});

}
