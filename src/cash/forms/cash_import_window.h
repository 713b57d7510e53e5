#pragma once

namespace vorn {

class FormRegister;

/// Registers FMIMPPO, the import of cash documents from another installation or from the DALK program, and the imports
/// from BRIXEL tills and from workbooks.
void register_cash_import(FormRegister& forms);

}
