/*
 * Lets the user enter an amount, a tolerance, a range of periods and a side, which the boxes write
 * straight into search_. On output, tiskni hands that same object the file name, so it works with
 * what the boxes then hold.
 */
#include "generalledger/forms/fmhledej_kc.h"

#include "ui/forms.h"

namespace vorn {

FmHledejKc::FmHledejKc(Station& station) : ReportDialog(station), search_(AmountSearch::proposed(kh)) {
    constexpr int first_month = 0;
    constexpr int last_month = 14;
    add({
        amount("Vyhledat zadanou částku:", &search_.castka).named("castka"),
        amount("Tolerance +/-:", &search_.tolerance, "9 999.99").named("tolerance"),
        from_to(period("Období:", &search_.periods.from).bounds(first_month, last_month).named("obdobi1"),
                period({}, &search_.periods.to).bounds(first_month, last_month).named("obdobi2")),
        options("Na straně:", &search_.strana, {"Vše", "Má dáti", "Dal"}).named("strana"),
        print_bar(),
    });
}

bool FmHledejKc::tiskni(const QString& soubor) {
    return search_.tiskni(kh, soubor);
}

}
