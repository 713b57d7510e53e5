/*
 * Shows the program's path and version and, once the user confirms, fetches a description of the
 * available version and passes it to the caller's callback.
 */
#include "frame/forms/fmakt.h"

#include "frame/update_check.h"
#include "ui/forms.h"

namespace vorn {

bool fmakt(Kh& kh, const std::function<void(Kh&, const QString&)>& aktweb) {
    constexpr int path_width = 40;
    // This is a reference, so clearing a bare "..\" below changes the station's own folder
    // setting, even if the dialog is cancelled.
    QString& program_folder = kh.station().folders.ccfexe;
    if (program_folder.trimmed() == "..\\")
        program_folder.clear();

    FrmModal dialog(kh, "fmakt", "Aktualizace programu z Internetu");
    dialog.add({
        shown("Cesta k EXE souboru:", [&] { return Paths::join_path(program_folder, "vorn9.exe"); }).width(path_width),
        shown("Aktuální verze:", [] { return QString(kh_verze); }),
        buttons({ok_button("Zjistit dostupnou verzi").icon(icons::refresh), cancel_button()}),
    });
    // Cancelling and finding no description both end as nullopt, and either one returns false
    // without calling aktweb.
    const auto description = dialog.run() ? stahni_www(kh) : std::nullopt;
    if (description)
        aktweb(kh, *description);
    return description.has_value();
}

}
