#pragma once

#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// The choice of the accounting unit, where the list of units is also kept. It gives the chosen unit's data folder,
/// empty for the usual one, or nothing when the user ends the program instead.
std::optional<QString> fmfirmy(Kh& kh);

}
