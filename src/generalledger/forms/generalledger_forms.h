#pragma once

namespace vorn {

class FormRegister;

/// The report dialogs of the general ledger and of the journals, the journal browser, the closing of periods and the
/// journal locks.
void register_generalledger_forms(FormRegister& forms);

}
