#include "invoices/forms/invoice_book_forms.h"

namespace vorn {

void register_invoice_book_forms(FormRegister& forms) {
    register_invoice_browser(forms);
    register_booked_invoice(forms);
    register_revaluation(forms);
    register_book_prints(forms);
}

}
