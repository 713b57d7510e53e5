#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

/// The check that the VAT of tax documents stands on the VAT accounts of the journal, and nothing else does.
void register_fmdaneko(FormRegister& forms);

}
