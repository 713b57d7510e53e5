/*
 * Shows a book's foreign-currency units and lets the user change rates and start the revaluation.
 * The plan chooses the fields, the right and the name heading, so the layout itself is not tied to
 * one book. The grid works directly on the list held by revaluation_, which also does the
 * recalculation, the check and the print; the window only passes the user's actions on to it.
 */
#include "posting/forms/revaluation_window.h"

#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {

using namespace PKURSY;

RevaluationWindow::RevaluationWindow(Station& station, const RevaluationWindowPlan& plan)
    : FrmParent(station), revaluation_(kh, plan.book) {
    set_read_only(!kh.rights().allows(plan.right));
    const RevaluationBook& book = plan.book;
    constexpr auto balance_picture = "99 999 999 999.99";
    // The name list refers to a control made by grid(), not to a local object, so the button
    // handlers below can go on using it after the constructor has returned.
    KhGrid& list =
        grid(revaluation_.list(),
             {column("Přep.", PREPOC).tickable(), column("Dr.", book.code), column(plan.name_head, book.name),
              column("Období", OBDOBI, "9999/99"), column("Měna", book.currency),
              column("Zůstatek", book.currency_balance, balance_picture),
              column("Zůst. v Kč", book.balance, balance_picture),
              column(number("Nový kurz", NKURS, "99999.999").on_leave([this] { revaluation_.prepocti_kurz(); })),
              column("+Zisk /-Ztráta", ZISK, balance_picture), column(account("Proti účtu", PUCET)),
              column(centre("Střed.", PSTR).for_account(PUCET)).visible_if(kh.firm().cfstr),
              column(job("Zakázky", PZAK).for_account(PUCET)).visible_if(kh.firm().cfzak)})
            .named("units")
            .fixed_columns()
            .grow();
    add({list, buttons({button("Přepočítat označené",
                               [this, &list] {
                                   // The focus goes back to the grid even when the check refuses,
                                   // because revalue() reports no result.
                                   revalue();
                                   list.focus();
                               })
                            .named("prepocet"),
                        button("Opis",
                               [this, &list] {
                                   revaluation_.tisk();
                                   list.focus();
                               })
                            .icon(icons::print)
                            .named("opis")
                            .for_viewers(),
                        gap(), date("Přepočet ke dni:", &revaluation_.datum).named("datpo")})});
}

void RevaluationWindow::opened() {
    revaluation_.list().move_to(0);
}

void RevaluationWindow::revalue() {
    // The check must come first: when it fails, prepocet() is not called and the window adds no
    // message of its own.
    if (revaluation_.zkontroluj())
        revaluation_.prepocet();
}

}
