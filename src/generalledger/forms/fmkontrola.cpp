/*
 * Collects the conditions of a listing of postings by amount and leaves the output to listing_.
 * The boxes are bound to the fields of listing_, which starts from the values AuditListing
 * proposes for the firm. When the dialog asks for output, tiskni passes the file name on to that
 * same object, so nothing has to be copied from the boxes first.
 */
#include "generalledger/forms/fmkontrola.h"

#include "ui/forms.h"

namespace vorn {

FmKontrola::FmKontrola(Station& station) : ReportDialog(station), listing_(AuditListing::proposed(kh)) {
    constexpr int first_month = 0;
    constexpr int last_month = 14;
    // Two captions serve two agendas each, and their asterisk points to the hint below the matrix.
    const char* without_payments = "bez úhrad faktur *)";
    const char* without_ledger = "bez účtování zápočtů, ze salda,... *)";
    // Each agenda takes one row of the matrix: its own switch, then the switch that narrows it.
    // The last row has no narrowing switch, so an empty label fills its second cell.
    add({
        from_to(amount("Vyhledat pohyby pro částky:", &listing_.castka1).named("castka1"),
                amount({}, &listing_.castka2).named("castka2")),
        from_to(period("Období:", &listing_.periods.from).bounds(first_month, last_month).named("obdobi1"),
                period({}, &listing_.periods.to).bounds(first_month, last_month).named("obdobi2")),
        options("Částka na straně:", &listing_.strana, {"Vše", "Nákladů (MD nebo -DAL)", "Výnosů (DAL nebo -MD)"})
            .named("strana"),
        group("Agendy:", {matrix({
                             {check_box("Pokladny", &listing_.po_ano).named("po_ano"),
                              check_box(without_payments, &listing_.po_bezuhr).named("po_bezuhr")},
                             {check_box("Bankovní účty", &listing_.ba_ano).named("ba_ano"),
                              check_box(without_payments, &listing_.ba_bezuhr).named("ba_bezuhr")},
                             {check_box("Dodavatelské faktury", &listing_.df_ano).named("df_ano"),
                              check_box(without_ledger, &listing_.df_bezuhr).named("df_bezuhr")},
                             {check_box("Odběratelské faktury", &listing_.of_ano).named("of_ano"),
                              check_box(without_ledger, &listing_.of_bezuhr).named("of_bezuhr")},
                             {check_box("Ostatní doklady", &listing_.od_ano).named("od_ano"), label({})},
                         })}),
        hint("*) vyždy bude uvedeno účtování proti nákladům nebo výnosům"),
        print_bar(),
    });
}

bool FmKontrola::tiskni(const QString& soubor) {
    return listing_.tiskni(kh, soubor);
}

}
