#pragma once

namespace vorn {

class FormRegister;

/// Registers FMNASTIPO, the folders, renaming and mailing of the cash exchange.
void register_exchange_settings(FormRegister& forms);

}
