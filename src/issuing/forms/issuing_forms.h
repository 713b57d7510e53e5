#pragma once

namespace vorn {

class FormRegister;

/// Registers the windows that issue invoices and keep their settings.
void register_issuing_forms(FormRegister& forms);

}
