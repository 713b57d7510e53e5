#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

/// The list of programs outside the system that users start from it, and the window that starts them.
void register_other_actions(FormRegister& forms);

}
