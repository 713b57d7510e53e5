/*
 * Gathers the registration functions of the payment windows, declared here by hand, so that one
 * call runs them all.
 */
#include "payments/forms/payments_forms.h"

namespace vorn {

void register_crown_orders(FormRegister& forms);
void register_export_settings(FormRegister& forms);
void register_foreign_orders(FormRegister& forms);

void register_payments_forms(FormRegister& forms) {
    register_crown_orders(forms);
    register_export_settings(forms);
    register_foreign_orders(forms);
}

}
