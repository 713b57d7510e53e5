#pragma once

#include <QString>

namespace vorn {

class Kh;
class Row;

/// The highest current periods of the received and of the issued kinds, which a kind's period may not be moved below.
struct KindPeriods {
    int received = 0;
    int issued = 0;
};

/// Brings the kinds' own periods into line with the firm: where each kind keeps one, a kind without gets the side's;
/// otherwise every kind of the side takes the side's period. Answers the highest period of each side.
KindPeriods normalise_kind_periods(Kh& kh);

/// The current period of a side's book.
int side_period(Kh& kh, const QString& side);

/// Moves a kind's period back by one month, unless that would go below its side's highest period found at opening
/// or into another year. False when nothing changed.
bool step_period_back(Row& kind, const KindPeriods& highest);

}
