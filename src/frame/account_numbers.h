#pragma once

#include <QString>

namespace vorn {

class Kh;

/// The account number without the second hyphen of the older form: "35117-482/0100" gives "35117482/0100"; a prefix
/// keeps its hyphen, and every number comes back trimmed.
QString uprav_ucet(const QString& text);

/// Rewrites every bank account number of the open firm in the form without the second hyphen, and records that in
/// DOD. A table that cannot be opened is told and skipped. Ends with "Účty byly převedeny.".
void prevest_ucty(Kh& kh);
/// The same rewrite without a word: a table that is missing is skipped, one that cannot be opened or written throws.
void convert_account_numbers(Kh& kh);

}
