#pragma once

#include "platform/base/date.h"

/// An accounting period is the number YYYYMM. Month 00 is a year's opening balance and month 13 its closing.
namespace vorn {

/// The period of a date; 0 for the empty one.
inline int obdobi(Date date) {
    return date.year() * 100 + date.month();
}

/// Moves a period by years and months, in either direction. The result is always a month from 1 to 12.
constexpr int addobd(int period, int years, int months) {
    const int count = (period / 100 + years) * 12 + period % 100 - 1 + months;
    return count / 12 * 100 + count % 12 + 1;
}

/// Whether the own period of a unit (a cash desk, a kind of invoices) may go back a month: only a unit at the highest
/// period of its kind steps back, and none before January.
constexpr bool may_step_back(int period, int highest) {
    return period >= highest && period % 100 > 1;
}

}
