/*
 * Asks the user for the scope of a print or for a note replacement and returns it, or nothing when
 * the dialog is left without confirming.
 */
#include "documents/forms/document_dialogs.h"

#include "frame/kh.h"
#include "platform/base/picture.h"
#include "ui/forms.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

std::optional<ChosenScope> fmopisd(Kh& kh, const QString& title, int qqobd) {
    const Firm& firm = kh.firm();
    ChosenScope chosen;
    // A period outside the firm's year falls back to its first: in a year of 202401 to 202412,
    // 202312 becomes 202401 while 202405 stays.
    chosen.scope.period = qqobd < firm.urok1 || qqobd > firm.urok2 ? firm.urok1 : qqobd;
    int volba = 1;
    bool confirmed = false;
    FrmModal dialog(kh, "fmopisd",
                    kh.tx(title) + " - " + kh.tx("hosp.rok") + " " + format(firm.urok1, "9999/99") + " - " +
                        format(firm.urok2, "9999/99"));
    // Printing and export both end here, and an empty file name means printing. Leaving the dialog
    // another way keeps confirmed false, and the function then returns nothing.
    const auto finish = [&](const QString& file) {
        chosen.file = file;
        confirmed = true;
        dialog.accept();
    };
    dialog.add({
        heading("Tisk interních dokladů:"),
        period("Období (RRRR/MM):", &chosen.scope.period).bounds(firm.urok1, firm.urok2),
        options({}, &volba, {{"Za zvolené období", 1}, {"Od začátku roku", 2}}),
        cnt_tisk([&] { finish({}); },
                 [&](const QString& file) {
                     finish(file);
                     return false;
                 }),
    });
    dialog.run();
    if (!confirmed)
        return std::nullopt;
    chosen.scope.from_year_start = volba == 2;
    return chosen;
}

std::optional<NoteReplacement> fmdokl_text(Kh& kh) {
    NoteReplacement replacement;
    FrmModal dialog(kh, "fmdokl_text", "KH-VORN");
    dialog.add({
        heading("Zaměnit text poznámky na dokladu"),
        text("Původní text (část):", &replacement.old_text),
        text("Změnit na:", &replacement.new_text),
        buttons({ok_button(" změnit"), cancel_button(" konec")}),
    });
    if (!dialog.run())
        return std::nullopt;
    return replacement;
}

}
