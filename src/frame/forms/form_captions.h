#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

/// The register with the name and the caption of every work form. Each subsystem then adds its forms.
FormRegister form_captions();

}
