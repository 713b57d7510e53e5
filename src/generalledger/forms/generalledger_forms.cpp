/*
 * Ties the names of the general ledger's forms to their classes, so that a form can be made from
 * its name through the register.
 */
#include "generalledger/forms/generalledger_forms.h"

#include "generalledger/forms/fmdenik.h"
#include "generalledger/forms/fmhist_zak.h"
#include "generalledger/forms/fmhledej_kc.h"
#include "generalledger/forms/fmkontrola.h"
#include "generalledger/forms/fmpohyby.h"
#include "generalledger/forms/fmstat.h"
#include "generalledger/forms/fmuzav.h"
#include "generalledger/forms/fmvysved.h"
#include "generalledger/forms/fmzamky.h"
#include "generalledger/forms/ledger_dialogs.h"
#include "generalledger/forms/t0denik.h"
#include "generalledger/forms/t0hosp.h"
#include "ui/windows/form_register.h"

namespace vorn {

// Each class is a template argument of add, so its header is included above. FmUzav also takes
// FormArguments in its constructor, to learn its book; a form like FmStat takes just the station.
void register_generalledger_forms(FormRegister& forms) {
    forms.add<T0Predv>("T0PREDV");
    forms.add<T0Hkniha>("T0HKNIHA");
    forms.add<FmZamky>("FMZAMKY");
    forms.add<T0Denik>("T0DENIK");
    forms.add<FmUzav>("FMUZAV");
    forms.add<FmDenik>("FMDENIK");
    forms.add<FmHledejKc>("FMHLEDEJ_KC");
    forms.add<FmHistZak>("FMHIST_ZAK");
    forms.add<FmKontrola>("FMKONTROLA");
    forms.add<T0Hosp>("T0HOSP");
    forms.add<FmPohyby>("FMPOHYBY");
    forms.add<FmStat>("FMSTAT");
    forms.add<FmVysved>("FMVYSVED");
}

}
