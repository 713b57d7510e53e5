/*
 * Leads the user through groups of unpaid foreign-currency invoices and lets each be revalued,
 * skipped or printed. The boxes are bound straight to the fields of one InvoiceRevaluation, which
 * holds the current group, its rate and the accounts for gain and loss. revalue() and skip() both
 * end in end_if_done(), which closes the window when no group is left.
 */
#include "invoices/revaluation.h"
#include "frame/tiskw.h"
#include "invoices/forms/invoice_book_forms.h"
#include "posting/kinds.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

/// Walks through the open foreign-currency invoices of one side, a currency and kind at a time, and posts the
/// differences of each group at the rate the user confirms.
class Fmkursfa final : public FrmParent {
public:
    // An argument other than the received side means issued invoices.
    Fmkursfa(Station& station, const FormArguments& arguments)
        : FrmParent(station),
          revaluation_(kh, arguments.argument.to_text() == invoice_side::received ? invoice_side::received
                                                                                  : invoice_side::issued) {
        // The controls keep addresses of fields inside the member, so the same boxes serve one
        // group after another.
        InvoiceRevaluation& group = revaluation_;
        Aucet& gain_account = account({}, &group.gain.ucet);
        Aucet& loss_account = account({}, &group.loss.ucet);
        add({
            row({shown("Druh faktur:", &group.drufa), shown({}, &group.kind_name)}),
            shown("Zaúčtováno bude do období:", &group.obdobi, "9999/99"),
            shown("Měna faktur:", &group.mena),
            row({number("Kurz:", &group.kurs, "9999.999").named("kurs"), label("Kč /"),
                 shown({}, &group.mnozst, "99999"), shown({}, &group.mena)}),
            label("Zisk zaúčtovat do výnosů na účet, středisko, zakázku::"),
            row({gain_account.named("ucet_v"), centre({}, &group.gain.str).for_account(&group.gain.ucet),
                 job({}, &group.gain.zak).for_account(&group.gain.ucet)}),
            label("Ztrátu zaúčtovat do nákladů na účet, středisko, zakázku:"),
            row({loss_account.named("ucet_n"), centre({}, &group.loss.str).for_account(&group.loss.ucet),
                 job({}, &group.loss.zak).for_account(&group.loss.ucet)}),
            buttons({button("přepočet", [this] { revalue(); }).key("Ctrl+Return"),
                     button("přeskočit", [this] { skip(); }), button("tisk", [this] { print(); }).icon(icons::print),
                     gap(), button("konec", [this] { finish(); })}),
        });
    }

private:
    // Stops the window with a message when there is nothing to revalue, so the buttons never start
    // without a group.
    bool usefiles() override {
        if (revaluation_.is_empty()) {
            kh.inform("V saldokontu nejsou neuhrazené faktury v cizích měnách.");
            return false;
        }
        return true;
    }

    // Unlike skip(), this does not call next_group() itself. When prepocet() answers false the
    // window stays as it is and the user can correct the entries.
    void revalue() {
        if (revaluation_.prepocet())
            end_if_done();
    }

    void skip() {
        revaluation_.next_group();
        end_if_done();
    }

    // Does nothing while a group remains, so the window simply goes on with it.
    void end_if_done() {
        if (revaluation_.has_group())
            return;
        kh.inform("Konec přepočtu.");
        release();
    }

    // Prints the proposal with the rate as it stands in the box. Neither prepocet() nor
    // next_group() is called here, so the group can still be revalued or skipped afterwards.
    void print() {
        const MemoryRows proposal = revaluation_.proposal();
        tiskw(kh, PrintJob("r0faktpk", proposal)
                      .value("drufa", revaluation_.drufa)
                      .value("mena", revaluation_.mena)
                      .value("kurs", revaluation_.kurs)
                      .value("mnozst", revaluation_.mnozst));
    }

    void finish() {
        if (kh.ask("Ukončit přepočet kurzových rozdílů ?"))
            release();
    }

    InvoiceRevaluation revaluation_;
};

}

void register_revaluation(FormRegister& forms) {
    forms.add<Fmkursfa>("FMKURSFA");
}

}
