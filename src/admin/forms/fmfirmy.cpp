#include "admin/forms/fmfirmy.h"

#include "admin/units.h"
#include "dictionary/firmy.h"
#include "frame/new_unit.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace FIRMY;

/// Only a new unit's periods and accounts can be set.
bool fmfirmy1(Kh& kh, NewUnit& unit, bool is_new) {
    const auto pick_folder = [&] {
        const auto chosen = kh.prompts().choose_folder("Zvolte cestu k datům", kh.paths().resolve(unit.folder));
        if (chosen)
            unit.folder = kh.paths().stored_folder(*chosen).chopped(1);
    };
    const auto is_sound = [&] { return check_unit_folder(kh, unit.folder) && path_fits(kh, CIS, unit.folder); };
    const QString picture = "9999/99";

    FrmModal dialog(kh, "fmfirmy1", "Nastavení firmy");
    dialog.add({
        text("Název firmy:", &unit.name).length(JEDNOTKA.width).width(JEDNOTKA.width).named("ppjednotka"),
        text("Složka (cesta k datům) - vyberte dvojklikem:", &unit.folder)
            .picked_only()
            .on_pick(pick_folder, icons::folder)
            .grow()
            .named("ppcis"),
        stack({
                  row({number("Hospodářský rok:", &unit.first_period, picture).named("ppOBD1"),
                       number("-", &unit.last_period, picture).named("ppOBD2")}),
                  number("Nastavit aktuální období:", &unit.current_period, picture).named("ppOBD_AKT"),
                  check_box("Převést čísla analytických účtů na 3 místa", &unit.three_analytic_digits).named("ppAU3"),
              })
            .enabled_if(is_new),
        buttons({ok_button("Vybrat", is_sound), cancel_button("Zpět")}),
    });
    return dialog.run();
}

void add_unit(Kh& kh, Cursor& units) {
    NewUnit unit = NewUnit::for_year(kh.today().year());
    if (!fmfirmy1(kh, unit, true) || !create_unit(kh, unit))
        return;
    units.requery();
    units.move_to(units.size() - 1);
}

void edit_unit(Kh& kh, Cursor& units) {
    const Row entry = units.row();
    NewUnit unit = NewUnit::for_year(kh.today().year(), entry[JEDNOTKA], entry[CIS]);
    if (fmfirmy1(kh, unit, false))
        change_unit(kh, entry, unit.name, unit.folder);
}

}

std::optional<QString> fmfirmy(Kh& kh) {
    // Under no alias, because making a unit closes all of those.
    Cursor units(kh.session().open_file(kh.station().path_of(table)));
    units.move_to(0);
    bool ends_program = false;

    FrmModal dialog(kh, "fmfirmy", "Výběr účtované firmy");
    KhGrid& list = grid(units, {column("Účetní jednotka", JEDNOTKA)}).fixed_columns().on_pick([&] { dialog.accept(); });
    const auto on_list = [&](Action action) { return [&list, action] { action(), list.focus(); }; };
    const auto has_unit = [&] { return units.has_row(); };
    dialog.add({
        list,
        buttons({
            button("Nová", on_list([&] { add_unit(kh, units); })).tip("Založit nový subjekt"),
            button("Cesty", on_list([&] { edit_unit(kh, units); }))
                .icon(icons::folder)
                .tip("Nastavit cestu k účetnictví")
                .enabled_when(has_unit),
            button("Smazat", on_list([&] { remove_unit(kh, units.row()), units.requery(); }))
                .tip("Vymazat subjekt ze seznamu")
                .enabled_when(has_unit),
            gap(),
            ok_button("Vyber").tip("Přepnout na účtování zvolené firmy"),
            button("Konec", [&] { ends_program = true, dialog.release(); }).tip("Ukončit program"),
        }),
    });
    dialog.run();
    return ends_program ? std::nullopt : std::optional(units[CIS].trimmed());
}

}
