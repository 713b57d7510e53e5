#pragma once

#include <QString>
#include <optional>

namespace vorn {

class Kh;

/// Fetches the description of the version on offer from the maker's web server and keeps it as "VORN9.id". Nothing
/// when no description of this program came, which the user is told.
std::optional<QString> stahni_www(Kh& kh);

}
