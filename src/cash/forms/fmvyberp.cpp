/*
 * Lets the user pick a desk and the persons who sign, in one modal dialog. The desk is held in a
 * local copy and returned, while the persons are written straight into the document row.
 */
#include "cash/forms/fmvyberp.h"

#include "cash/cash_entry.h"
#include "cash/forms/cash_controls.h"
#include "dictionary/pokl.h"
#include "ui/forms.h"

namespace vorn {

std::optional<QString> fmvyberp(Kh& kh, Row& document) {
    QString drupo = document[POKLADNA::OZNPO];
    // Runs only when the desk is changed, so persons already set survive the opening of the
    // dialog. A desk that is not found leaves them as they are.
    const auto take_desk_persons = [&] {
        if (const auto desk = kh.table(POKL::table).find(POKL::DRUPO, drupo))
            take_persons(kh, document, *desk);
    };
    const Choices users = user_choices(kh, "nevyplněn");

    FrmModal dialog(kh, "fmvyberp", "Výběr pokladny");
    dialog.bind_to(document);
    dialog.add({choice("Pokladna", &drupo, choices_of(cash_book.permitted_units(kh), POKL::DRUPO, POKL::NAZPO))
                    .grow()
                    .on_change(take_desk_persons),
                shown("Přihlášený uživatel:", [&] { return kh.user().uz_jmeno; }).grow(),
                choice("Pokladní (přijal/vydal):", POKLADNA::UZ_POKL, users).grow(),
                choice("Účtoval:", POKLADNA::UZ_UCT, users).grow(),
                choice("Schválil:", POKLADNA::UZ_SCHV, users).grow(),
                choice("Správce rozpočtu:", POKLADNA::UZ_ROZP, users).grow(),
                buttons({ok_button("Vybrat"), cancel_button("Zpět")})});
    // Cancelling gives nullopt, which the caller can tell from a confirmed desk.
    return dialog.run() ? std::optional(drupo) : std::nullopt;
}

}
