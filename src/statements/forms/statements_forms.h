#pragma once

namespace vorn {

class FormRegister;

/// The statements forms of each kind of firm, the ledger graphs and the spreadsheet exports.
void register_statements_forms(FormRegister& forms);

}
