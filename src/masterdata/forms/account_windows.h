#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

/// The synthetic and the analytic accounts: their lists and their editors.
void register_account_forms(FormRegister& forms);

}
