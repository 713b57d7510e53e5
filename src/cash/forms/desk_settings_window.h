#pragma once

namespace vorn {

class FormRegister;

/// Registers FMNPOKL, the settings of the cash desks.
void register_desk_settings(FormRegister& forms);

}
