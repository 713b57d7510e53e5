#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

/// The check of one VAT id in the register of VAT payers.
void register_fmdic(FormRegister& forms);

}
