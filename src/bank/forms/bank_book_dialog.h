#pragma once

namespace vorn {

class FormRegister;

/// Registers T0BANK, the prints of the bank's statements.
void register_bank_book(FormRegister& forms);

}
