#pragma once

#include "platform/xbase/table.h"

// What the public registers do for a partner. These change the row that they are handed; the caller stores it.

namespace vorn {

class Kh;

enum class FirmRegister { Business, Trade };

/// Asks whether to check the partner among the VAT payers, and shows the verdict.
/// Returns the first account that the register publishes for a reliable payer, and otherwise "".
QString check_vat_payer(Kh& kh, const Row& partner);

/// The question with which a look-up of the address begins.
bool confirm_register_lookup(const Kh& kh, FirmRegister source);
/// Where the partner has no company number, offers the partner number for it. False after the request to type one.
bool ensure_company_number(const Kh& kh, Row& partner);
/// Looks the company number up and, when the user agrees, takes over the name and the address.
bool fill_from_register(Kh& kh, Row& partner, FirmRegister source);

/// Asks, looks the partner's company number up as it stands and, when the user agrees, writes the name and the address
/// into the stored row at once. True when it did.
bool update_from_register(Kh& kh, RecordNumber partner, FirmRegister source);

}
