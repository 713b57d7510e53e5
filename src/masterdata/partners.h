#pragma once

#include "platform/xbase/table.h"

// The rules of the address book, AFM.

namespace vorn {

class Kh;

/// The number that a new partner is offered: one above the highest of a live partner.
qint64 next_partner_number(const Table& partners);

/// Makes the partner a VAT payer with the VAT id that belongs to its company number, if it has one.
void derive_vat_id(Row& partner);

/// Writes a partner's changed fields under the lock of its record. False when another station holds it.
bool store_partner(Kh& kh, Row& partner);

}
