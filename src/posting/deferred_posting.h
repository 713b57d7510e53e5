#pragma once

namespace vorn {

class Kh;
class Payment;

/// Posts the open amount of a stored payment of any book that is not split, or with `part` the amount that the user
/// asks for. A tax document is posted whole. The user confirms the lines; a refusal has been shown. True when it was
/// posted.
bool oductovat(Kh& kh, Payment& document, bool part);

}
