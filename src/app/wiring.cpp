/*
 * Joins the subsystems to the main program, so that the frame and lower code need not include
 * them. Program's constructor calls plug_dialogs once, and each firm that is opened gets a fresh
 * form register and set of menu commands for its session. The forms, commands and dialogs
 * themselves live in their subsystems; here they are only gathered.
 */
#include "app/wiring.h"

#include "admin/forms/admin_forms.h"
#include "admin/forms/aktweb.h"
#include "admin/forms/fmzaloha.h"
#include "admin/remote_support.h"
#include "bank/forms/bank_forms.h"
#include "bank/forms/statement_forms.h"
#include "cash/forms/browser.h"
#include "cash/forms/desk_forms.h"
#include "cash/forms/fmpokl0.h"
#include "documents/forms/documents_forms.h"
#include "frame/forms/fm_tiskw.h"
#include "frame/forms/fmakt.h"
#include "frame/forms/form_captions.h"
#include "frame/forms/saved_view_forms.h"
#include "frame/station.h"
#include "generalledger/forms/generalledger_forms.h"
#include "invoices/forms/account_choice.h"
#include "invoices/forms/invoices_forms.h"
#include "issuing/forms/issuing_forms.h"
#include "ledger/forms/ledger_forms.h"
#include "ledger/forms/ledger_reports.h"
#include "masterdata/forms/account_statement_dialogs.h"
#include "masterdata/forms/account_windows.h"
#include "masterdata/forms/code_lists.h"
#include "masterdata/forms/fm_info.h"
#include "masterdata/forms/other_actions.h"
#include "masterdata/forms/partner_windows.h"
#include "payments/forms/payments_forms.h"
#include "posting/forms/posting_forms.h"
#include "statements/forms/fmau_pap.h"
#include "statements/forms/fmpap_denik.h"
#include "statements/forms/hl_vykaz.h"
#include "statements/forms/pap_operations.h"
#include "statements/forms/statements_forms.h"
#include "vat/forms/fmdaneji.h"
#include "vat/forms/fmdaneko.h"
#include "vat/forms/fmdic.h"
#include "vat/forms/t0dane.h"
#include "vat/forms/tax_kinds.h"
#include "vat/forms/tax_list_forms.h"

namespace vorn {

FormRegister work_forms() {
    // The register starts from the captions, and every call below adds to this same object. A
    // subsystem whose call is left out has its forms missing from the session.
    FormRegister forms = form_captions();
    register_code_lists(forms);
    register_partner_forms(forms);
    register_account_forms(forms);
    register_other_actions(forms);
    register_tax_kinds(forms);
    register_fmdic(forms);
    register_t0dane(forms);
    register_fmdaneji(forms);
    register_fmdaneko(forms);
    register_tax_list_forms(forms);
    register_admin_forms(forms);
    register_saved_view_forms(forms);
    register_pap_forms(forms);
    register_statements_forms(forms);
    // This form has no register function of its own, so it is added directly under its name.
    forms.add<FmInfo>("FMINFO");
    register_cash_entry(forms);
    register_invoices_forms(forms);
    register_issuing_forms(forms);
    register_desk_forms(forms);
    register_bank_forms(forms);
    register_statement_forms(forms);
    register_ledger_forms(forms);
    register_reposting(forms);
    register_booking_off(forms);
    register_unpaid_invoices(forms);
    register_bulk_reminders(forms);
    register_generalledger_forms(forms);
    register_cash_browser(forms);
    register_documents_forms(forms);
    register_payments_forms(forms);
    register_ledger_reports(forms);
    register_pairings_browse(forms);
    register_insolvency_check(forms);
    register_reminders(forms);
    register_offsets(forms);
    register_opening_state(forms);
    register_carry_over(forms);
    return forms;
}

MenuCommands menu_commands() {
    // Designated initialisers must follow the order in which MenuCommands declares its members.
    // The update command needs a lambda because fmakt takes aktweb as a further argument; its
    // result, after which Program::start records the update check, is dropped here.
    return {.zuloz = fmzaloha_zip, .zobnov = fmzaloha_unzip, .stahni_tv = stahni_tv, .aktual = [](Kh& kh) {
                fmakt(kh, aktweb);
            }};
}

/// The account windows open the statements' dialogs, which lie above them.
void plug_account_statement_dialogs(Station& station) {
    // Forwards each call to the statements subsystem and holds no state, since Kh and the data
    // come with every call. One object can therefore serve the whole run.
    struct Dialogs final : AccountStatementDialogs {
        // The vorn:: prefix is needed: without it the name would find this member itself and not
        // the free function.
        void fmau_pap(Kh& kh, Cursor& account, bool read_only) override { vorn::fmau_pap(kh, account, read_only); }
        std::optional<int> hl_vykaz(Kh& kh, const StatementTemplate& statement, int start) override {
            return vorn::hl_vykaz(kh, statement, start);
        }
    };
    // Plugged in under the interface type, which is what the account windows know, not under the
    // local type.
    station.plug<AccountStatementDialogs>(std::make_shared<Dialogs>());
}

// Runs before Program::start loads the folders and settings, so nothing plugged in here may depend
// on them while it is being plugged in.
void plug_dialogs(Station& station) {
    plug_printing(station);
    plug_account_statement_dialogs(station);
    plug_posting_dialogs(station);
    plug_partner_dialog(station);
    plug_account_choice(station);
    plug_pap_mark_editor(station);
}

}
