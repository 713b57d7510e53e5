#include "statements/forms/statements_forms.h"

#include "statements/forms/fmvykazy.h"
#include "ui/windows/form_register.h"

namespace vorn {

void register_statements_forms(FormRegister& forms) {
    forms.add<FmVykazy>("FMVYKAZY");
}

}
