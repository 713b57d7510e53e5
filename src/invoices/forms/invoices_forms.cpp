#include "invoices/forms/invoices_forms.h"

#include "invoices/forms/staging_list.h"

namespace vorn {

void register_invoices_forms(FormRegister& forms) {
    register_staging_list(forms);
}

}
