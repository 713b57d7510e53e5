#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

/// The VAT reports: the return, the listings of tax documents, the EC sales list and the reverse-charge statement.
void register_t0dane(FormRegister& forms);

}
