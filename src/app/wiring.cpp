#include "app/wiring.h"

#include "frame/station.h"

namespace vorn {

FormRegister work_forms() {
    FormRegister forms;
    return forms;
}

void plug_dialogs([[maybe_unused]] Station& station) {}

}
