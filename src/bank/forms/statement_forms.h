#pragma once

namespace vorn {

class FormRegister;
class Kh;
class Row;

/// The windows of the statement import, its settings and the pre-posting rules.
void register_statement_forms(FormRegister& forms);

namespace bank {
/// Edits a copy of a pre-posting rule. True when the user saved it; the caller then stores it.
bool fmpredk_ba1(Kh& kh, Row& rule);

void register_statement_import(FormRegister& forms);
void register_import_settings(FormRegister& forms);
void register_rules(FormRegister& forms);
}

}
