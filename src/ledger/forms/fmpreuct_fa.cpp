/*
 * Moves open invoices from one ledger account to another, one per command. The window starts with
 * the open issued invoices; a button replaces them with those matching the due dates and account
 * entered. Reposting, by button or double click, passes the current row and the choice to the
 * ledger code, and the result decides what happens to the list and where the focus goes.
 */
#include "dictionary/faktury.h"
#include "ledger/forms/ledger_forms.h"
#include "ledger/reposting.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using namespace XFAKT;

/// Moves open invoices, one at a time, from their ledger account to another.
class FmPreuctFa final : public FrmParent {
public:
    // The cursor is bound to invoices_, which must therefore stay declared before it.
    explicit FmPreuctFa(Station& station) : FrmParent(station), invoices_(open_issued_invoices(kh)), list_(invoices_) {
        // The range of due dates ends at the program's current date until the user changes it.
        choice_.datum2 = kh.datum();
        constexpr const char* amount = "999 999 999.99";
        grid_ = &grid(list_, {column("Období", OBDFA, "9999/99"), column("DR", DRUFA, "!!"),
                              column("Sb.č.", SBOFA, "999999"), column("Dat.př.", PRIFA, "99.99.9999"),
                              column("K úhradě", XZBYFA, amount), column("Původně", XCASFA, amount),
                              column("Měna", MENAFA, "!!!"), column("Var.symbol", CISFA, "9999999999"),
                              column("Č.partnera", CFMFA, "9999999999"), column("Název partnera", AD1FA).stretch(),
                              column("Popis", AD2FA), column("Konto", KONTO, "!!!!!!!!!!!!")})
                     .on_pick([this] { preuctovat(); })
                     .named("xFAKT")
                     .lines(14)
                     .grow();
        new_account_ = &account({}, &choice_.ucet2).named("ucet2");
        add({buttons({from_to(date("Datum splatnosti:", &choice_.datum1).named("datum1"),
                              date({}, &choice_.datum2).named("datum2")),
                      account("Pohledávka / závazek na účtu:", &choice_.ucet1).named("ucet1"),
                      button(" vybrat", [this] { vyber_fakt(); })
                          .tip("Výbět faktur podle dat asplatnosti a zadaného účtu."),
                      button(" přeúčtovat na účet:", [this] { preuctovat(); })
                          .tip("Přeúčtuje fakturu na zadaný účet (i dvojklikem)."),
                      *new_account_}),
             *grid_});
        list_.move_to(0);
    }

private:
    // The new rows are assigned into the same object that the cursor is bound to, so a requery is
    // enough to show them.
    void vyber_fakt() {
        invoices_ = open_invoices_due(kh, choice_);
        list_.requery();
        list_.move_to(0);
        grid_->focus();
    }

    void preuctovat() {
        // With an empty list no row is passed, and it is left to the ledger function to answer for
        // that.
        const std::optional<Row> listed = list_.has_row() ? std::optional(list_.row()) : std::nullopt;
        // The qualification is needed: inside the class the plain name finds this method, which
        // hides the function of the namespace.
        switch (vorn::preuctovat(kh, listed, choice_)) {
        // Nothing was moved, so the list and its position stay as they are and the user can try
        // again.
        case Reposting::Locked:
        case Reposting::SameAccount:
            grid_->focus();
            return;
        // The focus goes to the new account, which is what has to be corrected.
        case Reposting::BadAccount:
            new_account_->focus();
            return;
        // The moved invoice leaves the list at once, without loading the rows again. The other
        // results that reach the requery below take no row away.
        case Reposting::Done:
            list_.remove();
            break;
        case Reposting::NoInvoice:
        case Reposting::Gone:
            break;
        }
        list_.requery();
        grid_->focus();
    }

    RepostingChoice choice_;
    MemoryRows invoices_;
    Cursor list_;
    KhGrid* grid_ = nullptr;
    // Set while the controls are built and kept so that preuctovat can send the user back to this
    // box.
    Control* new_account_ = nullptr;
};

}

void register_reposting(FormRegister& forms) {
    forms.add<FmPreuctFa>("FMPREUCT_FA");
}

}
