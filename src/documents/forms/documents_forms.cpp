/*
 * Hands the form register to each window of this area in turn, so that the windows can later be
 * opened by name.
 */
#include "documents/forms/documents_forms.h"

#include "documents/forms/fmidokl.h"
#include "documents/forms/fmidokl1.h"
#include "documents/forms/fmndr_id.h"
#include "documents/forms/fmnimp_id.h"
#include "documents/forms/fmuzav_rok.h"

namespace vorn {

void register_documents_forms(FormRegister& forms) {
    register_document_editor(forms);
    register_document_list(forms);
    register_kinds_window(forms);
    register_posting_import_settings(forms);
    register_year_end_closing(forms);
}

}
