#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// Undoes all pairings between a row of POKLADNA or PLATBY and an invoice, after asking the user.
///
/// In an open period they are erased with their journal lines. Once a line lies in a closed period nothing may be
/// erased, so the same amounts are paired again with a minus sign in the current period.
bool unpair(Kh& kh, const Row& payment, const QString& invoice_id);

}
