#pragma once

#include "frame/edit_conflicts.h"
#include "platform/xbase/table.h"

// The rules of the address book, AFM.

namespace vorn {

class Kh;

/// The number that a new partner is offered: one above the highest of a live partner.
qint64 next_partner_number(const Table& partners);

/// Makes the partner a VAT payer with the VAT id that belongs to its company number, if it has one.
void derive_vat_id(Row& partner);

/// How the save of a partner ended.
enum class PartnerSave { Stored, KeptTheirs, Failed };
/// Writes a partner's changed fields under the lock of its record, after asking about what another station stored in
/// the same fields since it was read, through the three-way merge (ThreeWayEdit). KeptTheirs leaves the row as it is
/// stored now with the other edits laid over it; Failed when another station holds the record.
PartnerSave store_partner(Kh& kh, Row& partner, const FieldCaption& caption = {});

}
