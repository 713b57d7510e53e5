/*
 * Gathers the registration of the invoice book windows into one call, so a new window needs its
 * own line here.
 */
#include "invoices/forms/invoice_book_forms.h"

namespace vorn {

void register_invoice_book_forms(FormRegister& forms) {
    register_invoice_browser(forms);
    register_booked_invoice(forms);
    register_revaluation(forms);
    register_book_prints(forms);
    register_other_reports(forms);
    register_routing_reprint(forms);
    register_invoice_kinds(forms);
    register_receivable_blocks(forms);
    register_import_settings(forms);
}

}
