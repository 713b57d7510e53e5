#pragma once

namespace vorn {

class FormRegister;

/// Registers FMIMPPO, the import of cash documents from another installation or from the DALK program.
void register_cash_import(FormRegister& forms);
/// Registers FMIMPPO_MA, the import of the takings of BRIXEL tills.
void register_till_import(FormRegister& forms);
/// Registers FMIMPPO_XLS, the import of a cash book kept in a workbook.
void register_sheet_import(FormRegister& forms);

}
