#pragma once

namespace vorn {

class FormRegister;

/// Registers FMNBANK, the settings of the bank accounts.
void register_account_settings(FormRegister& forms);

}
