#pragma once

#include "frame/forms/menuvorn.h"
#include "ui/windows/form_register.h"

namespace vorn {

/// The work forms of all subsystems under their names and captions.
FormRegister work_forms();

/// The commands that the subsystems give the main menu.
MenuCommands menu_commands();

/// Plugs in the dialogs that lower code needs from the subsystems above it.
void plug_dialogs(Station& station);

}
