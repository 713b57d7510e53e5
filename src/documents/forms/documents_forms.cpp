#include "documents/forms/documents_forms.h"

#include "documents/forms/fmidokl1.h"

namespace vorn {

void register_documents_forms(FormRegister& forms) {
    register_document_editor(forms);
}

}
