#pragma once

namespace vorn {

class FormRegister;

/// Registers FMIDOKL1, the window in which an other accounting document is typed, corrected or read.
void register_document_editor(FormRegister& forms);

}
