#pragma once

namespace vorn {

class FormRegister;

/// Registers the windows of the invoice books.
void register_invoices_forms(FormRegister& forms);

}
