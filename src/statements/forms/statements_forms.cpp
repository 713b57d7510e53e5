/*
 * Ties each form name to the class that opens for it; the names are looked up as text, so a
 * changed name here must be changed wherever the form is called by it.
 */
#include "statements/forms/statements_forms.h"

#include "statements/forms/fmexporty.h"
#include "statements/forms/fmgrafy.h"
#include "statements/forms/fmnvyk.h"
#include "statements/forms/fmvyk_qvt1.h"
#include "statements/forms/fmvykazy.h"
#include "statements/forms/fmvykazy1.h"
#include "ui/windows/form_register.h"

namespace vorn {

void register_statements_forms(FormRegister& forms) {
    forms.add<FmVykazy>("FMVYKAZY");
    forms.add<FmVykazy1>("FMVYKAZY1");
    forms.add<FmVykazy2>("FMVYKAZY2");
    forms.add<FmGrafy>("FMGRAFY");
    forms.add<FmExporty>("FMEXPORTY");
    forms.add<FmVykQvt1>("FMVYK_QVT1");
    forms.add<FmNvyk>("FMNVYK");
}

}
