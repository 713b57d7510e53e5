#pragma once

namespace vorn {

class FormRegister;

/// The bank's windows over its accounts: their settings, balances and revaluation, and the prints of its statements.
void register_bank_forms(FormRegister& forms);

}
