/*
 * Gathers the registrations of all issuing windows behind one call. The functions are declared by
 * hand, without headers of their own, so a new group of windows needs a declaration and a call
 * here; without the call its windows stay unregistered.
 */
#include "issuing/forms/issuing_forms.h"

namespace vorn {

void register_settings_form(FormRegister& forms);
void register_invoice_editor(FormRegister& forms);
void register_issued_list(FormRegister& forms);
void register_advance_editor(FormRegister& forms);
void register_issuing_code_lists(FormRegister& forms);
void register_special_editors(FormRegister& forms);
void register_pattern_forms(FormRegister& forms);
void register_invoicing_preparation(FormRegister& forms);

void register_issuing_forms(FormRegister& forms) {
    register_settings_form(forms);
    register_invoice_editor(forms);
    register_issued_list(forms);
    register_advance_editor(forms);
    register_issuing_code_lists(forms);
    register_special_editors(forms);
    register_pattern_forms(forms);
    register_invoicing_preparation(forms);
}

}
