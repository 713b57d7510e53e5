#pragma once

namespace vorn {

class FormRegister;

/// The windows of the ledger that stand on their own: the automatic pairing.
void register_ledger_forms(FormRegister& forms);

}
