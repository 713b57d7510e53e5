#pragma once

namespace vorn {

class FormRegister;

/// Registers FMIDOKL, the list of other accounting documents.
void register_document_list(FormRegister& forms);

}
