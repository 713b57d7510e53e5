#pragma once

namespace vorn {

class FormRegister;

/// Registers the windows of the other accounting documents: the editor, the list, the kinds and the opening balance.
void register_documents_forms(FormRegister& forms);

}
