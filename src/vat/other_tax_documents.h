#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// A new tax document outside the books, counting in the period of the working date.
Row new_other_tax_document(Kh& kh);

/// Checks the return of an other tax document and stores it, as a new row or over its own. False with the message when
/// a range of periods asks for another than the regular return.
bool store_other_tax_document(Kh& kh, Row& document);

}
