/*
 * Does the month arithmetic for periods held as numbers YYYYMM and builds the boxes that use it. A
 * typed period is clamped into the bounds when the box is checked, while the arrows go through
 * next and previous. Both ends of a bound may be either a month or a full period, so the methods
 * first ask which kind they have. Paired boxes are tied together by rules that let one pull the
 * other along.
 */
#include "ui/controls/period_box.h"

#include "frame/kh.h"
#include "platform/base/picture.h"
#include "ui/controls/labels.h"

namespace vorn {
namespace {

// Divides YYYYMM into year and month, and also parts the two kinds of bounds: 100 is still a
// month, 101 already a period.
constexpr int year = 100;
constexpr int december = 12;
constexpr int last_period = 210012;

bool is_absolute(int bound) {
    return bound > year;
}

int start_of_year(int period) {
    return period / year * year;
}

}

int PeriodBounds::next(int period) const {
    const int month = period % year;
    // With months as bounds the year rolls over at the last allowed one: for 1 to 12, 201312 gives
    // 201300 + 100 + 1 = 201401. An absolute lower bound names no month, so the new year then
    // starts at 1.
    if (!is_absolute(obd_max))
        return month >= obd_max ? start_of_year(period) + year + (is_absolute(obd_min) ? 1 : obd_min) : period + 1;
    if (period < obd_min)
        return obd_min;
    if (period >= obd_max)
        return obd_max;
    // January of the next year may already lie beyond the upper bound, hence the minimum.
    return month >= december ? std::min(start_of_year(period) + year + 1, obd_max) : period + 1;
}

int PeriodBounds::previous(int period) const {
    const int month = period % year;
    if (is_absolute(obd_min)) {
        if (period <= obd_min)
            return obd_min;
        // 201401 gives 201400 - 100 + 12 = 201312, unless the lower bound is later.
        return month <= 1 ? std::max(start_of_year(period) - year + december, obd_min) : period - 1;
    }
    const int last_month = is_absolute(obd_max) ? december : obd_max;
    // An unset period would give 0 - 100 + 12 = -88; the maximum keeps it at 0.
    if (month <= obd_min)
        return std::max(start_of_year(period) - year + last_month, 0);
    // A month above the range drops to its last one: with months 1 to 6, 201309 gives 201306.
    return month > last_month ? start_of_year(period) + last_month : period - 1;
}

int PeriodBounds::clamped(int period) const {
    period = std::min(period, last_period);
    // A month bound applies within the period's own year: 201315 becomes 201312, and below 201300
    // becomes 201301.
    period = std::min(period, is_absolute(obd_max) ? obd_max : start_of_year(period) + obd_max);
    if (is_absolute(obd_min))
        return std::max(period, obd_min);
    // A period that was never set stays so.
    return period ? std::max(period, start_of_year(period) + obd_min) : 0;
}

KhObdobi::KhObdobi(QString caption, Binding binding)
    : DeclaredBox(std::move(caption), std::move(binding), EntryKind::Number, "9999/99") {
    steps_ = true;
}

// Corrects the value instead of refusing it, so the focus may always leave.
bool KhObdobi::check(Key) {
    const int typed = value().to_int();
    const int kept = bounds_.clamped(typed);
    take(kept);
    // A period moved into an absolute range, such as the firm's year, is told, or the user would not know why the
    // report covers other months than the ones typed.
    if (kept != typed && typed != 0 && is_absolute(bounds_.obd_min) && is_absolute(bounds_.obd_max)) {
        const auto shown = [](int period) { return format(Value(period), "9999/99"); };
        kh().inform(kh().tx("Období musí ležet v rozmezí") + " " + shown(bounds_.obd_min) + " - " +
                    shown(bounds_.obd_max) + ". " + kh().tx("Místo") + " " + shown(typed) + " " +
                    kh().tx("je nastaveno") + " " + shown(kept) + ".");
    }
    return true;
}

void KhObdobi::step(int direction) {
    const int period = value().to_int();
    // Month bounds set no last year, so the step from 210012 to 210101 is cut back here.
    take(std::min(direction > 0 ? bounds_.next(period) : bounds_.previous(period), last_period));
}

KhObdobi& period(QString caption, Binding binding) {
    return *new KhObdobi(std::move(caption), std::move(binding));
}

FormRow& from_to(Box& from, Box& to) {
    const auto drag = [&from, &to](Box& moved, Box& follower) {
        // The rules keep references to both boxes, which must therefore live as long as the rules
        // do. With 201305 in the first box and 201303 in the second, leaving the first sets both
        // to 201305, leaving the second sets both to 201303.
        const auto follow = [&from = from, &to = to, &moved, &follower] {
            if (from.value() > to.value())
                follower.set_value(moved.value());
        };
        moved.add_change_rule(follow);
        moved.add_leave_rule(follow);
    };
    drag(from, to);
    drag(to, from);
    return row({from, label("-"), to});
}

FormRow& periods(QString caption, Binding from, Binding to, PeriodBounds bounds) {
    return from_to(period(std::move(caption), std::move(from)).bounds(bounds.obd_min, bounds.obd_max),
                   period({}, std::move(to)).bounds(bounds.obd_min, bounds.obd_max));
}

}
