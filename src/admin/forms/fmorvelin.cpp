#include "admin/forms/fmorvelin.h"

namespace vorn {
namespace {

constexpr const char* title = "Export";

}

FmOrvelin::FmOrvelin(Station& station) : FrmParent(station), settings_(ConsolidationSettings::load(kh)) {
    using Form = ConsolidationSettings::Form;
    constexpr int path_width = 60;
    add({
        label("Export účetních položek").named("lbl_export"),
        options("Tvar exportu:", &settings_.exs_zpusob,
                {{"Podle jednotlivých položek", Form::Lines}, {"Jen součty za období / účet / středisko", Form::Sums}})
            .named("exs_zpusob"),
        text("Cesta pro export - název souboru (opravte dvojklikem):", &settings_.exs_soubor)
            .width(path_width)
            .picked_only()
            .on_pick([this] { choose_target(); }, "document-open")
            .named("exs_soubor"),
        buttons({button("Uložit změny nastavení", [this] { save_settings(); }).named("cmd_uloz"),
                 button(" provést export", [this] { run_export(); }).named("cmd_export").icon(icons::ok),
                 cancel_button(" konec")}),
    });
}

void FmOrvelin::choose_target() {
    const auto chosen = kh.prompts().choose_file({.title = kh.tx("Zadejte umístění souboru."),
                                                  .start = kh.paths().resolve(settings_.exs_soubor),
                                                  .filter = "DBF (*.dbf *.DBF)",
                                                  .purpose = FileRequest::Purpose::SaveUnasked});
    if (!chosen)
        return;
    if (!is_allowed_target(kh, *chosen))
        return kh.stop(kh.tx("Nelze kopírovat do tohoto umístění."));
    settings_.exs_soubor = *chosen;
    refresh();
}

void FmOrvelin::save_settings() {
    if (!kh.ask(kh.tx("Uložit změny v nastavení ?"), false, title))
        return kh.stop(kh.tx("Nastavení NEBYLO uloženo."), title);
    settings_.save(kh);
    kh.inform(kh.tx("Nastavení bylo uloženo."), title);
}

void FmOrvelin::run_export() {
    if (kh.ask(kh.tx("Provést export účetních dat ?"), false, title) && export_consolidation(kh, settings_))
        kh.inform(kh.tx("Export byl proveden."), "");
    release();
}

}
