#pragma once

namespace vorn {

class FormRegister;

/// Registers FMEXPPO, the export of a period's cash documents to another installation.
void register_cash_export(FormRegister& forms);

}
