#include "generalledger/forms/generalledger_forms.h"

#include "generalledger/forms/ledger_dialogs.h"
#include "ui/windows/form_register.h"

namespace vorn {

void register_generalledger_forms(FormRegister& forms) {
    forms.add<T0Predv>("T0PREDV");
    forms.add<T0Hkniha>("T0HKNIHA");
}

}
