#pragma once

namespace vorn {

class FormRegister;

/// The windows of the cost centres, the jobs and the currencies.
void register_code_lists(FormRegister& forms);

}
