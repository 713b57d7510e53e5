#include "app/wiring.h"

#include "frame/forms/fm_tiskw.h"
#include "frame/forms/form_captions.h"
#include "frame/station.h"
#include "masterdata/forms/code_lists.h"

namespace vorn {

FormRegister work_forms() {
    FormRegister forms = form_captions();
    register_code_lists(forms);
    return forms;
}

MenuCommands menu_commands() {
    return {};
}

void plug_dialogs(Station& station) {
    plug_printing(station);
}

}
