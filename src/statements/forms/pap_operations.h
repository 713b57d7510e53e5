#pragma once

#include "ui/controls/control.h"

namespace vorn {

class FormRegister;
class Row;

/// The code list "FMPAP_OPERACE".
void register_pap_forms(FormRegister& forms);

/// Picks one of the firm's PAP operations, which can also be added and corrected on the spot.
std::optional<Row> vyb_pap_operace(Kh& kh);

/// The boxes for all fields of an operation but its abbreviation, bound to the form's record.
Control& pap_operation_fields();

}
