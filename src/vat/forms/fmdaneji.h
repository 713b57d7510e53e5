#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

/// The tax documents that no book carries, with the range of periods in which each counts.
void register_fmdaneji(FormRegister& forms);

}
