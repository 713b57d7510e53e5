/*
 * Brings the bank's windows under one registration call. Five windows register through functions
 * of their own headers; the other two are shared window classes from posting, turned into bank
 * windows by the constant plans below. Opening one of those two runs a lambda that builds the
 * shared class from the station and its plan.
 */
#include "bank/forms/bank_forms.h"

#include "bank/balances.h"
#include "bank/forms/account_settings_window.h"
#include "bank/forms/bank_book_dialog.h"
#include "bank/forms/bank_browser.h"
#include "bank/forms/bank_item_form.h"
#include "bank/forms/fmbank0.h"
#include "bank/revaluation.h"
#include "dictionary/uctyb.h"
#include "posting/forms/balances_window.h"
#include "posting/forms/revaluation_window.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

const BalancesWindowPlan bank_balances_window{.book = bank_balances,
                                              .code_head = "ÚČET",
                                              .name_head = "Název účtu",
                                              .print_tip = "Opis seznamu bankovních účtů se zůstatky",
                                              .name = UCTYB::NAZUC,
                                              .account = UCTYB::UCTUC};

// Both plans live as long as the program, so a window opened at any later time can still refer to
// them.
const RevaluationWindowPlan bank_revaluation_window{bank_revaluation, Right::BankRevaluation, "Název bank.účtu"};

}

void register_bank_forms(FormRegister& forms) {
    register_account_settings(forms);
    register_bank_book(forms);
    register_bank_browser(forms);
    register_bank_entry(forms);
    register_bank_item(forms);
    // The return type is spelled out because make_unique yields a pointer to the derived window,
    // while the lambda has to return a FrmParent pointer.
    forms.add("FMKURSB", [](Station& station, const FormArguments&) -> std::unique_ptr<FrmParent> {
        return std::make_unique<RevaluationWindow>(station, bank_revaluation_window);
    });
    forms.add("FMZUSTBANK", [](Station& station, const FormArguments&) -> std::unique_ptr<FrmParent> {
        return std::make_unique<BalancesWindow>(station, bank_balances_window);
    });
}

}
