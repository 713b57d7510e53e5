/*
 * Lists payments that still have something left to post and settles them in one run. The rows are
 * loaded once into memory and shown through a cursor; the posting works on those same rows, after
 * which the cursor is requeried. A single payment can be opened in its own document window. The
 * registration at the end also covers the reminder texts window.
 */
#include "ledger/forms/fmnastupom.h"
#include "ledger/forms/ledger_forms.h"

#include "ledger/unposted_payments.h"
#include "posting/forms/document_windows.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace XPLATBY;

/// Every payment not yet fully posted, settled in one run by pairing with invoices and by the bank's rules.
class FmAutSpar final : public FrmParent {
public:
    // payments_ must stay declared before list_, because members are built in that order and the
    // cursor is bound to the rows.
    explicit FmAutSpar(Station& station) : FrmParent(station), payments_(unposted_payments(kh)), list_(payments_) {
        // A negative remainder is an expense and turns the remainder, currency and variable symbol
        // red.
        const auto expense = [](const Row& row) { return row[ZBYTEK] < 0; };
        const auto red = [&](GridColumn column) { return column.text_colour(qRgb(200, 0, 0), expense); };
        grid_ = &grid(list_, {column("Období", OBDOBI, "9999/99"), column("DR", DRUH), column("Číslo", INTCIS),
                              column("Dat.př.", DATUM), red(column("K zaúčtování", ZBYTEK, "999 999 999.99")),
                              column("Původně", CASTKA, "999 999 999.99"), red(column("Měna", MENA)),
                              red(column("Var.symbol", VARS, "9999999999")), column("Popis 1", TEXT1).stretch(),
                              column("Popis 2", TEXT2), column("Konto", KONTO)})
                     .on_pick([this] { vyber(); })
                     .named("xplatby")
                     .lines(14)
                     .grow();
        add({buttons({button(" Účtovat", [this] { run(); }).tip("Odúčtovat celý zůstatek ze salda").named("uctovat"),
                      button(" Detail", [this] { vyber(); }).tip("Detail faktury").named("detail"), gap(),
                      cancel_button(" Konec").tip("Zabřít okno")}),
             *grid_});
        list_.move_to(0);
    }

private:
    // Posts the whole list, whichever row is selected. The rows may have changed by then, so the
    // cursor is requeried and put back at the start.
    void run() {
        oductovat(kh, payments_);
        list_.requery();
        list_.move_to(0);
        grid_->focus();
    }

    void vyber() {
        if (!list_.has_row())
            return;
        // The document is found by the payment's ID. If it cannot be shown, DRUH decides the
        // message: "P" names the cash desk, anything else the bank.
        const Row row = list_.row();
        if (!show_document(kh, row[ID]))
            kh.inform(row[DRUH] == "P" ? "Platba nebyla v pokladně nalezena." : "Platba nebyla v bance nalezena.");
    }

    MemoryRows payments_;
    Cursor list_;
    KhGrid* grid_ = nullptr;
};

}

void register_ledger_forms(FormRegister& forms) {
    forms.add<FmAutSpar>("FMAUTSPAR");
    forms.add<FmNastUpom>("FMNASTUPOM");
}

}
