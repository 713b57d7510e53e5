/*
 * Lets the user bring the invoices carried over from last year up to date. The window keeps the
 * chosen side, and its button hands that side to carry_over::aktualizuj together with a callback.
 * The callback lists the proposed changes in a modal dialog and returns the user's answer, so the
 * ledger code does the comparing while the question is put from here.
 */
#include "ledger/carry_over.h"
#include "ledger/forms/ledger_forms.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using carry_over::Side;

/// Asks whether the listed changes are to be made in this year's unpaid invoices.
bool fmaktual_fa1(Kh& kh, const MemoryRows& actions) {
    using namespace XAKTFA;
    // The rows arrive const, so the cursor works on a local copy. It is declared before the cursor
    // and the dialog because both use it until run() returns.
    MemoryRows shown = actions;
    Cursor list(shown);
    FrmModal dialog(kh, "fmaktual_fa1", "Opravy v saldu nového roku");
    KhGrid& changes =
        grid(list, {column("Popis akce", AKCE), column("Období", OBDFA, "9999/99"), column("O/D", SMEFA, "!"),
                    column("Dr.", DRUFA, "!!"), column("Sb.č.", SBOFA, "999999"),
                    column("K úhradě", ZBYFA, "999 999 999.99"), column("Partner", AD1FA).stretch()})
            .named("xFAKT")
            .lines(14)
            .grow();
    dialog.add({label("V neuhrazených fakturách budou provedeny tyto změny:"), changes,
                buttons({gap(), ok_button("Ano"), cancel_button("Ne")})});
    list.move_to(0);
    return dialog.run();
}

/// Brings the invoices carried over from the previous year into line with its book as it stands now.
class FmaktualFa final : public FrmParent {
public:
    explicit FmaktualFa(Station& station) : FrmParent(station) {
        // volba_ already holds its initial value when this body runs, so the choice starts at
        // Side::All. An option's number must be that of a Side enumerator, because provest casts
        // it straight back: "Jen odběratele" stores int(Side::Issued), which becomes Side::Issued
        // again.
        add({options("Aktualizovat:", &volba_,
                     {{"Vše", int(Side::All)},
                      {"Jen odběratele", int(Side::Issued)},
                      {"Jen dodavatele", int(Side::Received)}})
                 .named("volba"),
             label("Program zkontroluje zůstatek neuhrazených faktur z konce minulého roku"),
             label("a přidá do aktuálního stavu faktury, které přibyly"),
             label("a odstraní faktury, které byly na konci roku uhrazeny."),
             label("Nejprve se provede kontrola a zobrazení rozdílů,"),
             label("poté budete vyzváni k potvrzení aktualizace."), label("Přejete si pokračovat ?"),
             warning("Aktualizují se pouze částky faktur !"), warning("Před spuštěním této akce si zazálohujte !"),
             buttons({button("Provést aktualizaci", [this] { provest(); }).named("provest").icon(icons::ok), gap(),
                      cancel_button("Konec")})});
    }

private:
    void provest() {
        const auto outcome = carry_over::aktualizuj(
            kh, Side(volba_), [this](const MemoryRows& actions) { return fmaktual_fa1(kh, actions); });
        // NotOpened is the one outcome that releases the window; after any other it is left as it
        // is, ready for another run.
        if (outcome == carry_over::Outcome::NotOpened)
            release();
    }

    int volba_ = int(Side::All);
};

}

void register_carry_over(FormRegister& forms) {
    forms.add<FmaktualFa>("FMAKTUAL_FA");
}

}
