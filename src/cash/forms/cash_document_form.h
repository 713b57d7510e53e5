#pragma once

namespace vorn {

class FormRegister;

/// The window of one saved cash document.
void register_cash_document(FormRegister& forms);

}
