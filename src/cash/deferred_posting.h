#pragma once

namespace vorn {

class Kh;
class Pokladna;

/// Posts the open amount of a stored cash document that is not split, or with `part` the amount that the user asks
/// for. A tax document is posted whole. The user confirms the lines; a refusal has been shown. True when it was
/// posted.
bool oductovat(Kh& kh, Pokladna& document, bool part);

}
