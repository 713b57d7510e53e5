#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// Copies what describes a PAP operation (its abbreviation, name, account, movement and the two company numbers) from
/// one row to another, as when a new operation is modelled on an existing one.
void copy_pap_description(const Row& from, Row& to);

/// Stores an edited PAP operation: a new one is appended with a fresh identity, an existing one is rewritten. False,
/// having said so, when the existing one is gone meanwhile.
bool store_pap_operation(Kh& kh, Row& edited, bool is_new);

}
