/*
 * Dialog for the movement history: the controls write straight into the fields of history_, so
 * tiskni works with whatever the user has entered.
 */
#include "generalledger/forms/fmhist_zak.h"

#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {

// history_ gets its proposed values before the controls are bound to its fields by address, so the
// dialog opens with them filled in.
FmHistZak::FmHistZak(Station& station) : ReportDialog(station), history_(MovementHistory::proposed(kh)) {
    constexpr int first_month = 0;
    constexpr int last_month = 14;
    add({
        heading("Historie pohybů (i v minulých letech):"),
        from_to(period("Období:", &history_.obdobi1).bounds(first_month, last_month).named("obdobi1"),
                period({}, &history_.obdobi2).bounds(first_month, last_month).named("obdobi2")),
        job("Zakázka:", &history_.zak).takes_masks().named("zak"),
        centre("Středisko:", &history_.str).nevalidovat().named("str"),
        from_to(account("Pro účty:", &history_.ucet1).povol_nulu().nevalidovat().named("ucet1"),
                account({}, &history_.ucet2).nevalidovat().named("ucet2")),
        print_bar(),
    });
}

bool FmHistZak::tiskni(const QString& soubor) {
    return history_.tiskni(kh, soubor);
}

}
