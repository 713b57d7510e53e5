#pragma once

#include "posting/reverse_charge.h"

namespace vorn {

class Kh;

/// Lets the user break a document's tax base down by kinds of supply, for the reverse-charge statement. `lines` change
/// only on "Uložit". Answers whether the document has lines afterwards.
bool fmpdp1(Kh& kh, ReverseChargeLines& lines, const Decimal& total_base);

}
