/*
 * Registers the administration forms under the names by which they are opened: five classes
 * directly, the transfer, parent unit, administrator and user layout forms through functions that
 * fill the same register.
 */
#include "admin/forms/admin_forms.h"

#include "admin/forms/fmnasttisk.h"
#include "admin/forms/fmorvelin.h"
#include "admin/forms/fmprg_nast.h"
#include "admin/forms/fmstanice.h"
#include "admin/forms/fmuzivatel.h"
#include "ui/windows/form_register.h"

namespace vorn {

void register_admin_forms(FormRegister& forms) {
    forms.add<FmUzivatel>("FMUZIVATEL");
    forms.add<FmStanice>("FMSTANICE");
    forms.add<FmPrgNast>("FMPRG_NAST");
    forms.add<FmNasttisk>("FMNASTTISK");
    forms.add<FmOrvelin>("FMORVELIN");
    register_transfer_forms(forms);
    register_parent_unit_forms(forms);
    register_administrator_forms(forms);
    register_user_layout_forms(forms);
}

}
