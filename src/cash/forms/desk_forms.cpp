/*
 * Gathers the registration of the desk windows behind one call, so that a caller needs to know
 * just register_desk_forms. Most windows register themselves through their own function; the last
 * two are registered here.
 */
#include "cash/forms/desk_forms.h"

#include "cash/forms/balances_window.h"
#include "cash/forms/batch_reprint_window.h"
#include "cash/forms/cash_export_window.h"
#include "cash/forms/cash_import_window.h"
#include "cash/forms/desk_settings_window.h"
#include "cash/forms/exchange_settings_window.h"
#include "cash/forms/natural_persons_window.h"
#include "cash/forms/revaluation_window.h"
#include "ui/windows/form_register.h"

namespace vorn {

void register_desk_forms(FormRegister& forms) {
    register_desk_settings(forms);
    register_batch_reprint(forms);
    register_natural_persons(forms);
    register_exchange_settings(forms);
    register_cash_export(forms);
    register_cash_import(forms);
    register_sheet_import(forms);
    register_till_import(forms);
    // The window class takes a second argument that says which variant to open, so a factory
    // supplies it. The form's own arguments are ignored.
    forms.add("FMKURSP", [](Station& station, const FormArguments&) -> std::unique_ptr<FrmParent> {
        return std::make_unique<RevaluationWindow>(station, cash_revaluation_window);
    });
    forms.add("FMZUSTPOKL", [](Station& station, const FormArguments&) -> std::unique_ptr<FrmParent> {
        return std::make_unique<BalancesWindow>(station, cash_balances_window);
    });
}

}
