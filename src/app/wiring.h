#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

/// The work forms of all subsystems under their names and captions.
FormRegister work_forms();

/// Plugs in the dialogs that lower code needs from the subsystems above it.
void plug_dialogs(Station& station);

}
