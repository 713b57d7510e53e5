#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// The name of a user by number, as a person entry shows it; empty for none.
QString person_name(Kh& kh, int number);

/// The header of an other accounting document: kind, period, dates, texts and the two persons who confirm it with
/// their passwords. `header` has the fields of IDOKLADY and changes only when the answer is true.
bool fmidoklp(Kh& kh, Row& header);

/// The header of the opening balance; its period is never changed here.
bool fmidokl_poc(Kh& kh, Row& header);

}
