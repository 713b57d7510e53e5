/*
 * Passes the one register first to the staging list, then to the book forms.
 */
#include "invoices/forms/invoices_forms.h"

#include "invoices/forms/invoice_book_forms.h"
#include "invoices/forms/staging_list.h"

namespace vorn {

void register_invoices_forms(FormRegister& forms) {
    register_staging_list(forms);
    register_invoice_book_forms(forms);
}

}
