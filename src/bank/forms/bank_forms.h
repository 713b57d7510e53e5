#pragma once

namespace vorn {

class FormRegister;

/// The bank's windows: the list of its items with their later posting, the settings, balances and revaluation of its
/// accounts, and the prints of its statements.
void register_bank_forms(FormRegister& forms);

}
