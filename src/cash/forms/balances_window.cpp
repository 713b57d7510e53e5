#include "cash/forms/balances_window.h"

#include "dictionary/pokl.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/frm_modal.h"

namespace vorn {

const BalancesWindowPlan cash_balances_window{
    cash_balances, "POKL.", "Název pokladny", "Opis seznamu pokladen se zůstatky", POKL::NAZPO, POKL::UCTPO, true};

BalancesWindow::BalancesWindow(Station& station, const BalancesWindowPlan& plan)
    : FrmParent(station), balances_(kh, plan.book) {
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
                            list.focus();
                        })
                     .icon(icons::print)
                     .named("opis")
                     .tip(plan.print_tip)};
    if (plan.counts_cash)
        bar.push_back(button("výčetka", [this] { vycet(); }).named("vycetka").tip("Zadání výčetky a tisk inventury"));
    bar.push_back(gap());
    add({list, buttons(bar)});
}

bool BalancesWindow::usefiles() {
    if (!balances_.is_empty())
        return true;
    kh.notice(kh.tx(balances_.book.none_message));
    return false;
}

void BalancesWindow::vycet() {
    if (balances_.list().has_row())
        fmvycetka(kh, balances_, balances_.list().row());
}

void fmvycetka(Kh& kh, const Balances& balances, const Row& desk) {
    using namespace VYCET;
    CashCount count(kh, balances, desk);
    const QString currency = desk[balances.book.currency];
    FrmModal sheet(kh, "fmvycetka", "POKLADNA - Výčetka");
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

}
