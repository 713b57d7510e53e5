/*
 * Runs the year transition from preparing the installation to the transfer itself. The start
 * dialog writes straight into one TransitionChoice and into the station's folders, and prevod then
 * works from both. Preparation has to come first, because it loads the folders that the dialog
 * shows for editing.
 */
#include "yeartransition/forms/prevod2012.h"

#include "frame/forms/small_dialogs.h"
#include "ui/forms.h"
#include "ui/lists/table_editor.h"

namespace vorn {
namespace {

/// An old folder: typed, or picked on a double click.
Control& old_folder(Kh& kh, const QString& caption, const QString& year, QString& folder, QString& remembered,
                    bool remembers) {
    return text(caption, &folder)
        .named(remembers ? "dir_s_uz" : "dir_s")
        .width(50)
        .on_pick(
            [&kh, &folder, &remembered, remembers, year] {
                // Both folder fields share the remembered folder, but only the one with
                // `remembers` set updates it, so a pick there also decides where the other's
                // chooser opens.
                const auto chosen = kh.prompts().choose_folder(
                    "Zvolte složku roku " + year, remembered.isEmpty() ? QString() : kh.paths().resolve(remembered));
                folder = chosen ? kh.paths().shown_file(*chosen) : QString();
                if (remembers && chosen)
                    remembered = folder;
            },
            icons::folder);
}

class Views final : public TransitionViews {
public:
    // The qualification matters: unqualified, the name would find this method and call itself
    // without end.
    void edit_table(Kh& kh, Table& table, const QStringList& fields) override { vorn::edit_table(kh, table, fields); }
};

}

bool prevod2012(Kh& kh, TransitionChoice& choice) {
    Folders& folders = kh.station().folders;
    // Declared before the dialog because the pick handlers hold a reference to it.
    QString remembered;
    FrmModal dialog(kh, "prevod2012", "Převedení dat z předchozího roku");
    dialog.add({
        beside({
            stack({
                label("Převést:"),
                check_box("Číselníky", &choice.iq_cis).named("iq_cis"),
                check_box("Pokladna", &choice.iq_pokl).named("iq_pokl"),
                check_box("Banka", &choice.iq_bank).named("iq_bank"),
                check_box("Faktury", &choice.iq_fa).named("iq_fa"),
                gap(),
                check_box("Nejdříve opravit struktury", &choice.iq_struktury).named("iq_struktury"),
            }),
            stack({
                heading("Složky starého roku (vyber dvojklikem):"),
                old_folder(kh, "Uživatelé (DATA_NAST):", choice.s_rok, choice.dir_s_uz, remembered, true),
                old_folder(kh, "Data (DATA firmy):", choice.s_rok, choice.dir_s, remembered, false),
                period("Poslední období uzavíraného roku:", &choice.uobdobi).named("uobdobi"),
                period("První období nového roku:", &choice.nobdobi).named("nobdobi"),
            }),
        }),
        heading("Složky nového roku (vyber tlačítkem):"),
        installation_folders(folders),
        buttons({ok_button("Převést"), cancel_button("Konec")}),
    });
    return dialog.run();
}

void plug_transition_views(Station& station) {
    station.plug<TransitionViews>(std::make_shared<Views>());
}

int run_year_transition(Station& station) {
    prepare_installation(station);
    plug_transition_views(station);
    Kh kh(station);
    // In December the coming year counts as new: both December 2026 and January 2027 give s_rok
    // 2026, uobdobi 202612 and nobdobi 202701.
    TransitionChoice choice = default_choice(station);
    if (!prevod2012(kh, choice)) {
        kh.oznam("Nahrání dat nebylo provedeno.");
        return 0;
    }
    prevod(kh, choice);
    // A transfer that stopped on an error ends here too, as prevod reports it to the user and
    // returns nothing.
    return 0;
}

}
