/*
 * Two modal dialogs work on the backups of the open firm: one creates an archive, the other picks
 * an archive from a folder and restores it over the current data. Each starts from the folder and
 * names that BackupNaming proposes for the firm and lets the user change the folder through the
 * same box. Their confirming actions yield false just for a Refused outcome; any other outcome
 * counts as done.
 */
#include "admin/forms/fmzaloha.h"

#include "admin/backup.h"
#include "ui/forms.h"

namespace vorn {
namespace {

constexpr int name_width = 40;

// The box keeps a reference to the caller's string, which must outlive the dialog. `picked` runs
// after the folder window closes, even when the user cancelled it and the folder stayed as it was.
Control& folder_box(
    Kh& kh, QString& folder, Action picked = [] {}) {
    const auto pick = [&kh, &folder, picked] {
        if (const auto chosen = kh.prompts().choose_folder("Zvolte složku pro zálohu", kh.paths().resolve(folder)))
            folder = kh.paths().stored_folder(*chosen);
        picked();
    };
    return text("Nastavená cesta pro zálohu (změňte dvojklikem):", &folder)
        .picked_only()
        .on_pick(pick, icons::folder)
        .width(name_width)
        .grow()
        .named("lcslozka");
}

}

void fmzaloha_zip(Kh& kh) {
    BackupNaming naming = BackupNaming::of_firm(kh);
    const auto tried = [&] { return back_up_firm(kh, naming.folder, naming.name) != BackupOutcome::Refused; };

    FrmModal dialog(kh, "fmzaloha_zip", backup_caption);
    dialog.add({
        folder_box(kh, naming.folder),
        row({text("Záložní soubor:", &naming.name).width(name_width).named("lcsoubor"), hint("(Bez přípony ZIP)")}),
        buttons({ok_button("vytvořit zálohu dat", tried).icon(icons::save), cancel_button("zpět")}),
    });
    dialog.run();
}

void fmzaloha_unzip(Kh& kh) {
    BackupNaming naming = BackupNaming::of_firm(kh);
    std::vector<BackupFile> zalohy;
    // Counted from 1, so choice 1 is zalohy[0] and choice 3 is zalohy[2].
    int chosen = 1;
    ComboBox& list = choice("Záložní soubor:", &chosen).grow().named("lcsoubor");
    const auto fill_list = [&] {
        zalohy = nacti_zalohy(kh, naming.folder, naming.prefix);
        Choices names;
        for (const BackupFile& backup : zalohy)
            names.emplace_back(backup.name);
        // A new folder may hold fewer backups. With choice 3 kept and one backup found, at(2)
        // would throw.
        chosen = 1;
        // With no backup the list shows one placeholder under choice 1. It has no entry in
        // `zalohy`, so the restore button must stay disabled then.
        list.set_choices(zalohy.empty() ? Choices{"není žádná záloha"} : names);
    };
    const auto tried = [&] { return restore_firm(kh, naming.folder, zalohy.at(chosen - 1)) != BackupOutcome::Refused; };

    FrmModal dialog(kh, "fmzaloha_unzip", "Obnovení dat ze zálohy");
    dialog.add({
        folder_box(kh, naming.folder, fill_list),
        list,
        warning("Obnovením dat ze zálohy dojde k přepsání aktuálního stavu."),
        label("Doporučujeme před obnovením ze zálohy nejprve zazálohovat aktuální stav."),
        buttons({ok_button("obnovit data ze zálohy a přepsat aktuální stav", tried)
                     .icon(icons::undo)
                     .named("cmb_obnovit")
                     .enabled_when([&] { return !zalohy.empty(); }),
                 cancel_button("zpět")}),
    });
    // The folder box refills the list just after a pick, so the first filling has to be done here.
    fill_list();
    dialog.run();
}

}
