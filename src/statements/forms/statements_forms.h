#pragma once

namespace vorn {

class FormRegister;

/// The statements forms of the firms.
void register_statements_forms(FormRegister& forms);

}
