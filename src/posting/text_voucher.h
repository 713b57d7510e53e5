#pragma once

#include "posting/voucher.h"

/// Cash vouchers as text of 72 columns, for tractor-fed printers. Users have forms printed to fit, so not a character
/// may move.
namespace vorn {

/// A single receipt or expense with its posting.
QString tisk_dos1(Kh& kh, const Voucher& voucher);
/// A summary expense.
QString tisk_doss(Kh& kh, const Voucher& voucher);
/// A bulk receipt.
QString tisk_dosh(Kh& kh, const Voucher& voucher);

}
