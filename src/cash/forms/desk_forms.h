#pragma once

namespace vorn {

class FormRegister;

/// Registers the windows that keep the desks: their settings, balances, revaluation and further reports.
void register_desk_forms(FormRegister& forms);

}
