#pragma once

namespace vorn {

class FormRegister;

/// Registers FMNIMP_ID, the settings of the posting imports.
void register_posting_import_settings(FormRegister& forms);

}
