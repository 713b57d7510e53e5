#pragma once

namespace vorn {

class FormRegister;

/// Registers T0FYZIC, the report of purchases from natural persons.
void register_natural_persons(FormRegister& forms);

}
