#pragma once

namespace vorn {

class FormRegister;

void register_admin_forms(FormRegister& forms);
/// The transfer of books between installations over FTP.
void register_transfer_forms(FormRegister& forms);
/// A unit's turnovers for its parent unit, and a parent's import of them.
void register_parent_unit_forms(FormRegister& forms);

}
