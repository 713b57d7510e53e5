#pragma once

#include <QString>
#include <optional>

namespace vorn {

class Kh;
class Row;

/// Lets the user choose the desk to enter documents at, and the four persons who sign them. The persons are set in
/// `document`, a row of POKLADNA, even when no desk is chosen.
std::optional<QString> fmvyberp(Kh& kh, Row& document);

}
