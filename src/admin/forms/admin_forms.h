#pragma once

namespace vorn {

class FormRegister;

void register_admin_forms(FormRegister& forms);

}
