#pragma once

namespace vorn {

class FormRegister;

/// The payment orders in crowns and in currencies and their export settings.
void register_payments_forms(FormRegister& forms);

}
