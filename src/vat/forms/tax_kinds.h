#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

/// The kinds of tax documents and the kinds of reverse-charge supplies.
void register_tax_kinds(FormRegister& forms);

}
