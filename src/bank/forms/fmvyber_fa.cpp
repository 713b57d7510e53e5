/*
 * Lets the user pick several invoices to be paid by one bank movement and returns the choice. The
 * search fields write straight into a BulkInvoiceChoice, which also holds the list, the ticks and
 * the totals; the button then calls its vyber_fa to pick invoices by them. The totals are given to
 * the dialog as functions, so they can be read anew after a tick. The result is taken from that
 * object only after the dialog was confirmed.
 */
#include "bank/forms/fmvyber_fa.h"

#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "posting/kinds.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn::bank {
namespace {

using namespace FAKTURY;
using namespace VYBFA;

constexpr auto amount = "999 999 999.99";

// The tick goes through choice.oznac and not straight into the column, so that the object keeping
// the totals learns of it. The columns hold a reference to `choice`, which must outlive the grid.
GridColumns invoice_columns(BulkInvoiceChoice& choice) {
    // Received invoices are shown on light red and the others on light green.
    const auto is_received = [](const Row& invoice) { return invoice[SMEFA] == invoice_side::received; };
    return {
        column("vyber", VYBER).tickable([&choice] { choice.oznac(choice.list[VYBER]); }),
        column("Var.symb.", CISFA, "9999999999").sorts(),
        column("K úhradě", K_UHRADE, amount),
        column("Měna", MENAFA),
        column("DR", DRUFA).background(colours::light_green).background(colours::light_red, is_received),
        column("Období", OBDFA, "9999/99"),
        column("Splatnost", DATFA).sorts(),
        column("Dodavatel / odběratel", AD1FA).stretch(),
        column("Popis faktury", AD2FA),
        column("Číslo partnera", CFMFA, "@Z 9999999999"),
        column("Původní částka", CASTKA, amount),
        column("Sb.číslo", SBOFA, "999999"),
        column("K úhradě v Kč", ZBYFA, amount),
        column("Původně v Kč", CASFA, amount),
        column("IČO partnera", ICOFA, "@Z 99999999"),
    };
}

}

std::optional<BulkChoice> fmvyber_fa(Kh& kh, const BulkMovement& movement) {
    BulkInvoiceChoice choice(kh, movement);
    FrmModal dialog(kh, "fmvyber_fa", "Výběr faktur pro hromadnou úhradu");
    const QString currency = movement.mena;
    // Builds a line with the same figure in crowns and in the movement's currency, named with the
    // endings _kc and _cm. The inner functions copy `value`, because the parameter is gone once
    // pair_of returns while the controls go on calling them.
    const auto pair_of = [&](const char* caption, const std::function<Amounts()>& value, const char* name) -> Control& {
        return row({shown(
                        caption, [value] { return value().crowns; }, amount)
                        .named(QString(name) + "_kc"),
                    label("Kč"),
                    shown(
                        {}, [value] { return value().currency; }, amount)
                        .named(QString(name) + "_cm"),
                    label(currency)});
    };
    // Declared ahead of the grid because vybrat needs it. It is set before the dialog runs, so the
    // button cannot meet a null pointer.
    KhGrid* grid_box = nullptr;
    const auto vybrat = [&] {
        choice.vyber_fa();
        grid_box->focus();
    };
    const auto zauctovat = [&] {
        const auto [count, sum] = choice.ticked();
        if (count == 0) {
            kh.stop(kh.tx("Není vybraná žádná faktura."));
            return;
        }
        choice.list.move_to(0);
        const QString question = kh.tx("Počet vybraných faktur: ") + QString::number(count) + "\n" +
                                 kh.tx("Na částku: ") + format(Value(sum), amount).trimmed() + " Kč\n\n" +
                                 kh.tx("Uhradit platbou vybrané faktury ?");
        // After "Ne" the dialog stays open with the ticks kept, and the user can go on choosing.
        if (kh.ask(question))
            dialog.accept();
    };
    const auto factoring = [&] { return choice.faktoring; };
    KhGrid& invoices = grid(choice.list, invoice_columns(choice)).named("xFAKT").lines(12).grow();
    grid_box = &invoices;
    dialog.add({
        row({pair_of(
                 movement.vydej ? "Výdej:" : "Příjem:", [&] { return choice.castka_pl(); }, "castka_pl"),
             shown(
                 "Kurz pl.:", [&] { return movement.is_foreign ? movement.kurs : Decimal(1); }, "9999.999")}),
        row({number("Var.s. (<>0):", &choice.vs, "9999999999").named("vs"),
             text("Název obsahuje:", &choice.nazev, "@!").length(20).named("nazev"),
             check_box("Faktoring", &choice.faktoring).named("faktoring"),
             number("% - datum vyst.faktury:", &choice.procento, "999")
                 .named("proc")
                 .skip_tab()
                 .enabled_when(factoring),
             date({}, &choice.datum1).named("datum1").enabled_when(factoring).on_leave([&] {
                 // Keeps datum1 no later than datum2 by moving the other end: if the user enters
                 // 10 March as the start while the end is 5 March, the end becomes 10 March. The
                 // handler of datum2 does the same the other way round.
                 choice.datum2 = std::max(choice.datum1, choice.datum2);
                 return true;
             }),
             date({}, &choice.datum2).named("datum2").enabled_when(factoring).on_leave([&] {
                 choice.datum1 = std::min(choice.datum1, choice.datum2);
                 return true;
             }),
             button(" vybrat", vybrat).named("vybrat")}),
        invoices,
        pair_of(
            "Označeno:", [&] { return choice.oznaceno; }, "castka"),
        pair_of(
            "Uhradit:", [&] { return choice.uhradit; }, "castka_u"),
        pair_of(
            "Rozdíl:", [&] { return choice.rozdil(); }, "rozdil"),
        buttons({button(" zaúčtovat", zauctovat)
                     .named("zauctovat")
                     .tip("Uhradí označené faktury a případná zbytek nechá na platbě"),
                 cancel_button("zpět")}),
    });
    if (!dialog.run())
        return std::nullopt;
    return choice.choice();
}

}
