#pragma once

#include "posting/voucher.h"

namespace vorn {

enum class PrintWay { Dialog, AtOnce };

/// Prints a cash voucher in the form that the station's print settings give to its direction.
///
///     tisk_dokladu(kh, {pokladna.row, pokladna.doklad.lines.rows()}, PrintWay::AtOnce); // while it is entered
///     tisk_dokladu(kh, nacti_dokl(kh, stored), PrintWay::Dialog);
void tisk_dokladu(Kh& kh, Voucher voucher, PrintWay way);

}
