#pragma once

namespace vorn {

class FormRegister;

/// Registers FMNDR_ID, the kinds of other accounting documents.
void register_kinds_window(FormRegister& forms);

}
