/*
 * Shows the balances of a book's units in a grid, with a print button and, where the plan has a
 * count function, a button for the count sheet. The plan supplies the headings and fields, and the
 * balances are built from its book. The window keeps a reference to the plan, which must therefore
 * outlive it.
 */
#include "posting/forms/balances_window.h"

#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {

BalancesWindow::BalancesWindow(Station& station, const BalancesWindowPlan& plan)
    : FrmParent(station), plan_(plan), balances_(kh, plan.book) {
    constexpr auto balance_picture = "999 999 999.99";
    const BalancesBook& book = plan.book;
    KhGrid& list = grid(balances_.list(),
                        {column(plan.code_head, book.code), column(plan.name_head, plan.name),
                         column("Anal.uč.", plan.account, account_picture(kh)),
                         column("Zůstatek ", book.currency_balance, balance_picture), column("Měna", book.currency),
                         column("Účetně v Kč", book.balance, balance_picture).visible_if(balances_.cizi_mena())})
                       .named("units")
                       .fixed_columns()
                       .grow();
    Controls bar{button("opis",
                        [this, &list] {
                            balances_.tisk();
                            // The click took the focus to the button; this gives it back to the
                            // list.
                            list.focus();
                        })
                     .icon(icons::print)
                     .named("opis")
                     .tip(plan.print_tip)};
    // Without a count function there is no button, which is what keeps vycet() from calling a null
    // pointer.
    if (plan.count)
        bar.push_back(button("výčetka", [this] { vycet(); }).named("vycetka").tip("Zadání výčetky a tisk inventury"));
    bar.push_back(gap());
    add({list, buttons(bar)});
}

bool BalancesWindow::usefiles() {
    if (!balances_.is_empty())
        return true;
    // The wording comes from the book, since each kind of unit needs its own.
    kh.notice(kh.tx(balances_.book.none_message));
    return false;
}

void BalancesWindow::vycet() {
    // An empty list has no current row to hand over, so nothing happens then.
    if (balances_.list().has_row())
        plan_.count(kh, balances_, balances_.list().row());
}

}
