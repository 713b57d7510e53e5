#pragma once

#include <QString>

namespace vorn {

class Kh;

/// The account number without the second hyphen of the older form: "35117-482/0100" gives "35117482/0100"; a prefix
/// keeps its hyphen, and every number comes back trimmed.
QString uprav_ucet(const QString& text);

/// Rewrites every bank account number of the open firm in the form without the second hyphen, and records that in
/// DOD. Ends with "Účty byly převedeny.".
void prevest_ucty(Kh& kh);

}
