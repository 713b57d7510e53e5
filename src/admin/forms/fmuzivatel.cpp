#include "admin/forms/fmuzivatel.h"

#include "admin/forms/fmuzivatel1.h"
#include "admin/users.h"
#include "dictionary/uzivatel.h"
#include "frame/user_rights.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"

namespace vorn {

using namespace UZIVATEL;

bool FmUzivatel::usefiles() {
    if (!kh.use(table))
        return false;
    users_ = &kh.cursor(table);
    users_->set_order({JM_CISLO});
    users_->move_to(0);
    grid_ = &grid(*users_, {column("Číslo", JM_CISLO, "99999").sorts(), column("Jméno uživatele", JM_UZIV).sorts(),
                            column("Správce", ADMIN), column("Smazaný", JM_ZRUSEN)})
                 .fixed_columns()
                 .on_pick([this] { nastav_prava(); });
    const auto on_list = [this](Action action) { return [this, action] { action(), grid_->focus(); }; };
    const auto has_user = [this] { return users_->has_row(); };
    add({
        *grid_,
        buttons({
            button("Práva", on_list([this] { nastav_prava(); }))
                .icon(icons::edit)
                .tip("Nastavit práva uživatelů")
                .enabled_when(has_user),
            button("Nový", on_list([this] { add_user(); })).tip("Zavést nového uživatele"),
            button("Heslo", on_list([this] { clear_password(kh, users_->row()); }))
                .icon(icons::clear)
                .tip("Vymazat heslo")
                .enabled_when(has_user),
            gap(),
            cancel_button("Konec"),
        }),
    });
    return true;
}

void FmUzivatel::nastav_prava() {
    const Row user = users_->row();
    if (fmuzivatel1(kh, user) && user[JM_CISLO] == kh.user().uz_cislo) {
        reload_rights(kh);
        kh.inform("Zaktualizoval jsem práva přístupu pro aktuálně přihlášeného uživatele.");
    }
}

void FmUzivatel::add_user() {
    const auto number = fmnew(kh, "Číslo nového uživatele", "99999", 0);
    const auto added = number && number->to_int() > 0 ? add_code(kh, kh.table(table), JM_CISLO, *number) : std::nullopt;
    if (!added)
        return;
    users_->requery();
    users_->move_to_record(added->row.number());
    kh.notice(added->outcome == NewCode::Outcome::Existing   ? "Položka je již zavedena"
              : added->outcome == NewCode::Outcome::Recalled ? "Obnovená položka"
                                                             : "Nová položka");
}

}
