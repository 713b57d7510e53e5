#include "app/wiring.h"

#include "frame/forms/form_captions.h"
#include "frame/station.h"

namespace vorn {

FormRegister work_forms() {
    FormRegister forms = form_captions();
    return forms;
}

MenuCommands menu_commands() {
    return {};
}

void plug_dialogs([[maybe_unused]] Station& station) {}

}
