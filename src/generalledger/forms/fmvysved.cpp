/*
 * Shows the report card in a grid and prints it, whole or for one unit. The card is computed once,
 * in the constructor, and both the grid and opis use those same rows, so the print agrees with the
 * screen.
 */
#include "generalledger/forms/fmvysved.h"

#include "generalledger/report_card.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace VYSVED;

constexpr auto card_amount = "999 999 999.99";

// A difference of either sign counts; only an exact zero leaves the row unmarked.
bool differs(const Row& row) {
    return !row[ROZDIL].is_zero();
}

}

FmVysved::FmVysved(Station& station) : FrmParent(station), card_(report_card(kh)), list_(card_) {
    // Gives a column the red background for rows that differ. It wraps the columns naming the unit
    // and the difference itself, leaving the others plain.
    const auto marked = [](GridColumn column) { return column.background(colours::light_red, differs); };
    add({
        grid(list_,
             {
                 column("Skupina", SKUPINA),
                 marked(column("Dr.", DRUH)),
                 marked(column("Název dokladů", NAZEV).stretch()),
                 marked(column("An.účet", UCET, account_picture(kh))),
                 column("Evidence", SBORNIK, card_amount),
                 column("Zaúčtování", CELKEM, card_amount),
                 column("Odloženo", ODLOZENO, card_amount),
                 marked(column("Rozdíl", ROZDIL, card_amount)),
                 column("Známka", ZNAMKA, "9"),
             })
            .named("grid")
            .lines(12),
        buttons({button(" Detaily", [this] { detaily(); }).tip("Zobrazá detailní rozbor rozdílů").named("detaily"),
                 button("Opis", [this] { opis(); }).icon(icons::print).tip("Tisk tabulky").named("opis"), gap(),
                 cancel_button("konec")}),
    });
}

// Checks the unit on the current row; an empty card has none, and nothing happens.
void FmVysved::detaily() {
    if (list_.has_row())
        print_unit_check(kh, list_.row());
}

void FmVysved::opis() {
    print_report_card(kh, card_);
}

}
