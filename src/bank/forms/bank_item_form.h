#pragma once

namespace vorn {

class FormRegister;

/// Registers FMBANK1, one stored bank item.
void register_bank_item(FormRegister& forms);

}
