#pragma once

namespace vorn {

class FormRegister;

/// Registers FMUZAV_ROK, the opening balance loaded from the closing of the previous year.
void register_year_end_closing(FormRegister& forms);

}
