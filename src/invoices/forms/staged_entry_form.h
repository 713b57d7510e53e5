#pragma once

namespace vorn {

class FormRegister;

/// Registers FMIFAKT0, in which invoices are typed into a staging list or corrected there.
void register_staged_entry(FormRegister& forms);

}
