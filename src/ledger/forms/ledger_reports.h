#pragma once

namespace vorn {

class FormRegister;

/// The reports of the ledger on open receivables: by receivable blocks, and foreign-currency remainders revalued.
void register_ledger_reports(FormRegister& forms);

}
