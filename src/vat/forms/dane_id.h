#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

enum class VatRecordAnswer { Unchanged, Store, Remove };

/// Enters the VAT data of an other accounting document, or of one of its lines. `record` has the fields of DANE_ID and
/// changes only with the answer Store.
VatRecordAnswer dane_id(Kh& kh, Row& record);

}
