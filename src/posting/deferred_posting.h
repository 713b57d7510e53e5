#pragma once

#include "posting/currency.h"
#include "posting/doklad.h"

namespace vorn {

class Kh;
class Payment;

/// Posts the open amount of a stored payment of any book that is not split, or with `part` the amount that the user
/// asks for. A tax document is posted whole. The user confirms the lines; a refusal has been shown. True when it was
/// posted.
bool oductovat(Kh& kh, Payment& document, bool part);
/// Lets the user confirm the lines proposed in the payment's `doklad`, and writes them as the posting of `posted`.
/// False when the user cancelled.
bool post_proposed(Kh& kh, Payment& document, const Amounts& posted);
/// Posts the whole open amount at once against `counter`, without asking, as the list of open bank items does for the
/// account typed beside it. False when the books could not be locked or the unit is unknown, which has been shown.
bool post_to(Kh& kh, Payment& document, const Assignment& counter);

}
