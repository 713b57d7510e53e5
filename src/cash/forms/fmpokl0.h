#pragma once

namespace vorn {

class FormRegister;

/// Registers FMPOKL0, the window in which cash documents are entered.
void register_cash_entry(FormRegister& forms);

}
