/*
 * Asks for the details of printed orders or of a bank file, and lets the user keep and pick
 * template payments. Each function builds a modal dialog from its own locals or the caller's
 * variables and returns once it closes.
 */
#include "payments/forms/payment_dialogs.h"

#include "dictionary/uhradyk.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {

// The boxes are bound directly to the caller's strings, whose contents on entry are the values
// first offered. Nothing is put back on cancel, so they should be used only after true.
bool fmprikt(Kh& kh, QString& account, QString& bank) {
    FrmModal dialog(kh, "fmprikt", "Příprava příkazů k úhradě");
    dialog.add({text("Účet:", &account).length(23).named("qqucet"),
                text("Banka:", &bank, "!XXXXXXXXXXXXXXXXXXX").named("qqbank"),
                buttons({ok_button("tisk").icon(icons::print).tip("Tisk sestavy podle zadaných podmínek"),
                         cancel_button("konec").tip("Zpět do hlavní nabídky")})});
    return dialog.run();
}

// Works on the caller's variables in the same way; the file itself is not written here.
bool fmprikgen(Kh& kh, int& accounting_file, QString& path) {
    FrmModal dialog(kh, "fmprikgen", "Vytvoření elektronického příkazu");
    dialog.add({number("Číslo účetního souboru:", &accounting_file, "@L 999").named("ucsoub"),
                text("Název souboru:", &path).width(50).named("skbsoup"),
                buttons({ok_button("generuj").tip("Vygeneruje soubor do banky"),
                         cancel_button("konec").tip("Zpět do hlavní nabídky")})});
    return dialog.run();
}

std::optional<Row> fmuhradyk(Kh& kh) {
    using namespace UHRADYK;
    // The cursor runs over the table itself, so rows added or removed stay that way however the
    // dialog ends.
    Cursor templates(kh.table(UHRADYK::table));
    templates.move_to(0);
    FrmModal dialog(kh, "fmuhradyk", "Přehled vzorových plateb");
    std::optional<Row> picked;
    // Shared by a double click in each column and by the "vyber" button. On an empty list it does
    // nothing and the dialog stays open.
    const auto pick = [&] {
        if (templates.has_row()) {
            picked = templates.row();
            dialog.accept();
        }
    };
    KhGrid& list = grid(templates, {column(text("Popis platby", AD1FA)).on_double_click(pick),
                                    column(number("Částka", ZBYFA, "999 999 999.99")).on_double_click(pick),
                                    column(text("Bankovní účet / kód banky", UCTFA)).on_double_click(pick),
                                    column(number("Variab.symbol", CISFA, "9999999999")).on_double_click(pick),
                                    column(number("Konst.s.", KONFA, "9999")).on_double_click(pick),
                                    column(number("Specif.symb.", SPEFA, "9999999999")).on_double_click(pick)})
                       .named("uhradyk")
                       .grow();
    // Gives the focus back to the list after a button has done its work.
    const auto on_list = [&](Action action) { return [&list, action] { action(), list.focus(); }; };
    dialog.add({list, buttons({button("přidat", on_list([&] { list.append_row(); })).named("pridat"),
                               button(" smazat", on_list([&] {
                                          // With no row to remove, the button appends one instead.
                                          if (templates.has_row())
                                              list.remove_row();
                                          else
                                              list.append_row();
                                      }))
                                   .named("smazat"),
                               button(" vyber", pick).named("vyber"), gap(), cancel_button(" konec")})});
    dialog.run();
    // Empty unless pick() ran, so the result of run() is not needed.
    return picked;
}

}
