#pragma once

namespace vorn {

class FormRegister;

/// Registers FMBANK: all bank items, or with `true` the ones still to be posted.
void register_bank_browser(FormRegister& forms);

}
