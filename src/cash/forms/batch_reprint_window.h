#pragma once

namespace vorn {

class FormRegister;

/// Registers FMOPISY_PD, the reprint of saved cash documents.
void register_batch_reprint(FormRegister& forms);

}
