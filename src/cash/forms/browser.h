#pragma once

namespace vorn {

class FormRegister;

/// The list of cash documents, of all of them or of those still to be posted, and the one cash document.
void register_cash_browser(FormRegister& forms);

}
