#pragma once

#include <QString>

#include <array>

namespace vorn {

class Kh;

/// Which booked invoices of this fiscal year get their routing sheets again.
struct RoutingReprint {
    enum class Way { List = 1, Interval, Period };

    QString side;
    /// Empty for every kind.
    QString kind;
    Way way = Way::List;
    std::array<int, 3> numbers{};
    int from = 0;
    int to = 0;
    int period = 0;
};

/// Prints the sheets with the posting lines as the journal holds them now. False, after saying why, when the choice
/// is incomplete or the user declines a long run.
bool reprint_routing_sheets(Kh& kh, const RoutingReprint& choice);

}
