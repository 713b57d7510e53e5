#include "invoices/forms/invoices_forms.h"

#include "ui/windows/form_register.h"

namespace vorn {

void register_invoices_forms(FormRegister&) {}

}
