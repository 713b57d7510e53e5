#pragma once

#include "bank/bulk_payment.h"

namespace vorn::bank {

/// Lets the user tick the open invoices that one bank movement pays. Nothing when the user left without confirming.
std::optional<BulkChoice> fmvyber_fa(Kh& kh, const BulkMovement& movement);

}
