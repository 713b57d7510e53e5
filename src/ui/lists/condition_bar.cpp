/*
 * Joins a check box with one or two value boxes and turns them into a report condition. The
 * controls write straight into `is_on_` and `values_`, so `selection` reads the user's current
 * input without any copying. `build` returns only the boxes as the widget, while the check box
 * goes into a label-like holder for the column of labels. The `cnt_` functions at the end make the
 * three kinds.
 */
#include "ui/lists/condition_bar.h"

#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "ui/codes/lookups.h"
#include "ui/controls/choices.h"

#include <QBoxLayout>
#include <QLabel>

namespace vorn {
namespace {

/// Lets a check box stand where a container expects a label.
class CheckBoxHolder final : public QLabel {
public:
    // The margin that sets a label off from its box lies outside the check box.
    QSize sizeHint() const override { return layout()->sizeHint().grownBy(contentsMargins()); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The layout makes `inner` a child of `outer`, which from then on owns it in Qt's way.
void fill(QWidget& outer, QWidget& inner) {
    auto* layout = new QHBoxLayout(&outer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&inner);
}

}

ConditionBar::ConditionBar(Kind kind, QString caption, ValueRange values, PeriodBounds bounds)
    : values_(std::move(values)), label_(caption.trimmed().remove(u':')), chbox_(&check_box(caption, &is_on_)) {
    // Takes a reference because the box keeps the address; it must be given a member of `values_`,
    // not a temporary.
    const auto box_for = [&](Value& value) -> Box* {
        if (kind == Kind::Periods)
            return &period({}, &value).bounds(bounds.obd_min, bounds.obd_max);
        return new PlainBox({}, &value, {}, values_.picture);
    };
    boxes_.push_back(box_for(values_.from));
    if (kind != Kind::Single)
        boxes_.push_back(box_for(values_.to));
    FormRow& line = kind == Kind::Single ? row({*boxes_.front()}) : from_to(*boxes_.front(), *boxes_.back());
    // The order counts: `build` takes the last member as the panel with the boxes.
    add_member(*chbox_);
    add_member(line.enabled_when([this] { return is_on_; }));
}

QWidget* ConditionBar::build() {
    auto* panel = new QWidget;
    fill(*panel, *members().back().get().widget());
    holder_ = new CheckBoxHolder;
    fill(*holder_, *chbox_->widget());
    // Matching the panel's height keeps the check box level with its boxes.
    holder_->setMinimumHeight(panel->sizeHint().height());
    return panel;
}

void ConditionBar::show_value() {
    // The holder lies outside the panel, so hiding the panel alone would leave the check box
    // showing.
    holder_->setVisible(is_visible());
}

ConditionBar& ConditionBar::tests(RowValue tested, QString label) {
    tested_ = std::move(tested);
    if (!label.isEmpty())
        label_ = std::move(label);
    return *this;
}

ConditionBar& ConditionBar::on_pick(std::function<std::optional<Value>(const Value&)> look_up) {
    // Each box gets its own handler, so a pick lands in the box it was asked from. A box that is
    // not a `PlainBox` makes the cast throw `std::bad_cast`.
    for (Box* box : boxes_)
        dynamic_cast<PlainBox&>(*box).on_pick([box, look_up] {
            if (const auto picked = look_up(box->value()))
                box->set_value(*picked);
        });
    return *this;
}

ConditionBar& ConditionBar::picks_partners() {
    return on_pick([this](const Value& number) {
        const auto picked = hledafm(kh(), number.to_int64());
        return picked ? std::optional(picked->value(AFM::FCIS)) : std::nullopt;
    });
}

ConditionBar& ConditionBar::picks_accounts() {
    return on_pick([this](const Value& account) {
        const auto picked = hledau(kh(), account.to_int());
        return picked ? std::optional(picked->value(ANUCTY::AUCET)) : std::nullopt;
    });
}

ConditionBar& ConditionBar::named(const QString& name) {
    chbox_->setObjectName(name);
    // A single condition has one box that is both front and back, so "_od" is set last and wins:
    // "castka" gives "castka_od".
    boxes_.back()->setObjectName(name + "_do");
    boxes_.front()->setObjectName(name + "_od");
    return *this;
}

Selection ConditionBar::selection() const {
    if (!is_on_ || !tested_)
        return {};
    return {values_.podm(*tested_), values_.podmp(label_)};
}

ConditionBar& cnt_zadani(QString caption, Value value, QString picture) {
    return *new ConditionBar(ConditionBar::Kind::Single, std::move(caption),
                             {std::move(value), {}, std::move(picture)});
}

ConditionBar& cnt_interval(QString caption, Value from, Value to, QString picture) {
    return *new ConditionBar(ConditionBar::Kind::Interval, std::move(caption),
                             {std::move(from), std::move(to), std::move(picture)});
}

ConditionBar& cnt_obdobi(QString caption, int from, int to, PeriodBounds bounds) {
    // The period boxes are not given this picture; it stays with the range.
    return *new ConditionBar(ConditionBar::Kind::Periods, std::move(caption), {from, to, "@L 9999/99"}, bounds);
}

}
