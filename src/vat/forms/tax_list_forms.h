#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

/// The overview of advance tax documents and the list of credit notes.
void register_tax_list_forms(FormRegister& forms);

}
