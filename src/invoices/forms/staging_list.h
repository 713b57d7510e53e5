#pragma once

namespace vorn {

class FormRegister;

/// Registers FMIFAKT, the list of invoices waiting to be booked, and FMIFAKT0, the window in which they are typed.
void register_staging_list(FormRegister& forms);

}
