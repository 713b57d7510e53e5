/*
 * Builds row filters together with the words that describe them. Limits typed by the user are
 * first tidied by as_compared(), so that stray spaces or surplus decimals do not decide a match.
 */
#include "platform/xbase/selection.h"

#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

constexpr int compared_decimals = 2;

// Rounds numbers to two decimals and trims texts; other types pass unchanged.
Value as_compared(const Value& typed) {
    if (typed.is_number())
        return typed.to_decimal().rounded(compared_decimals);
    return typed.is_text() ? Value(typed.to_text().trimmed()) : typed;
}

QString as_printed(const Value& typed, const QString& picture) {
    if (typed.is_number() && !picture.isEmpty())
        return format(typed, picture).trimmed();
    return as_compared(typed).to_text();
}

}

Selection& Selection::operator&=(const Selection& other) {
    // Both filters are copied into the new one, which therefore does not depend on either
    // selection afterwards.
    if (podm && other.podm)
        podm = [first = podm, second = other.podm](const Row& row) { return first(row) && second(row); };
    else if (other.podm)
        podm = other.podm;
    podmp = join_filled({podmp, other.podmp}, " & ");
    return *this;
}

bool ValueRange::contains(const Value& value) const {
    const Value low = as_compared(from);
    // An upper limit below the lower one is raised to it: 100 to 50 admits only 100.
    return low <= value && value <= std::max(low, as_compared(to));
}

RowFilter ValueRange::podm(RowValue tested) const {
    // The limits are worked out once here, not for every row, and the filter keeps its own copies,
    // so it may outlive the range.
    const Value low = as_compared(from);
    return [tested, low, high = std::max(low, as_compared(to))](const Row& row) {
        const Value value = tested(row);
        return low <= value && value <= high;
    };
}

QString ValueRange::podmp(const QString& label) const {
    if (to > from)
        return label + ": " + as_printed(from, picture) + "-" + as_printed(to, picture);
    return label + "=" + as_printed(from, picture);
}

}
