/*
 * Builds the count sheet of a cash desk and describes the desks' balances list to the shared
 * balances window. The plan at the end names the sheet as its `count` function, which links the
 * two.
 */
#include "cash/forms/balances_window.h"

#include "dictionary/pokl.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/frm_modal.h"

namespace vorn {

void fmvycetka(Kh& kh, const Balances& balances, const Row& desk) {
    using namespace VYCET;
    // The controls below keep references and pointers to `count` and to the local `currency`, so
    // both have to live until `run` returns at the end of this function.
    CashCount count(kh, balances, desk);
    const QString currency = desk[balances.book.currency];
    FrmModal sheet(kh, "fmvycetka", "POKLADNA - Výčetka");
    // The sums are recalculated when the user leaves a cell of the number column, which is the
    // only column given such a handler.
    KhGrid& list = grid(count.list(), {column("Hodnota", HODNOTA, "9999.99"),
                                       column(number("Počet", POCET, "99999").on_leave([&count] { count.spocti(); }))})
                       .named("vycet")
                       .fixed_columns()
                       .lines(13);
    sheet.add(
        {row({shown("Pokladna:", [&] { return desk[POKL::DRUPO]; }),
              shown({}, [&] { return desk[POKL::NAZPO]; }).grow()}),
         list,
         row({shown(
                  "Celkem:", [&] { return count.celkem(); }, "999 999 999.99")
                  .named("celkem"),
              shown({}, [&] { return currency; }).width(4)}),
         row({amount("Zůstatek:", &count.zustatek).named("zustatek"), shown({}, [&] { return currency; }).width(4)}),
         date("Dne:", &count.xdat).named("xdat"),
         buttons({button("opis", [&] { count.tisk(); }).icon(icons::print).named("opis"), gap(),
                  cancel_button("konec").named("konec")})});
    sheet.run();
}

// Heads, tip and fields are the cash desk's part of the window; which table and currency field are
// used comes from `cash_balances`.
const BalancesWindowPlan cash_balances_window{.book = cash_balances,
                                              .code_head = "POKL.",
                                              .name_head = "Název pokladny",
                                              .print_tip = "Opis seznamu pokladen se zůstatky",
                                              .name = POKL::NAZPO,
                                              .account = POKL::UCTPO,
                                              .count = fmvycetka};

}
