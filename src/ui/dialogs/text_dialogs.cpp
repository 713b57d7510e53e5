/*
 * Lets the user edit a note, a free text or the three texts of an offset, and returns the result
 * only if confirmed. Each parameter taken by value is the buffer that the controls write to
 * through its address, so cancelling drops the edits and the caller's text stays as it was.
 */
#include "ui/dialogs/text_dialogs.h"

#include "dictionary/dodn.h"
#include "ui/forms.h"

namespace vorn {

std::optional<QString> fmpozn(Kh& kh, const QString& caption, QString note) {
    FrmModal dialog(kh, "fmpozn", caption.isEmpty() ? "Poznámka k odběrateli" : caption);
    dialog.add({
        memo({}, &note).size(70, 12).named("lc_pozn"),
        buttons({ok_button("Ulož").tip("Uložit změny v poznámce"), cancel_button("Zpět").tip("Konec bez výběru")}),
    });
    return dialog.run() ? std::optional(note) : std::nullopt;
}

std::optional<QString> fmedit_tx(Kh& kh, const QString& prompt, QString text) {
    FrmModal dialog(kh, "fmedit_tx", "Zadání textu");
    // The colon is added here, so a prompt is passed without one.
    dialog.add({
        label(prompt.isEmpty() ? "Zadejte text:" : prompt + ":"),
        memo({}, &text).size(80, 10).named("peditx"),
        buttons({ok_button(" ok"), cancel_button(" konec")}),
    });
    return dialog.run() ? std::optional(text) : std::nullopt;
}

std::optional<OffsetTexts> edit_zap(Kh& kh, OffsetTexts texts) {
    FrmModal dialog(kh, "edit_zap", "Oprava textu zápočtu");
    // The heading is limited to the width of its table column, DTZAPOCN; the two memos have a size
    // on the screen but no limit set here.
    dialog.add({
        text("Nadpis:", &texts.nadpis).length(DODN::DTZAPOCN.width).grow(),
        memo("Text nad seznamem faktur:", &texts.hlavicka).size(70, 7),
        memo("Text pod seznamem faktur:", &texts.paticka).size(70, 7),
        buttons({ok_button(" ok"), cancel_button(" konec")}),
    });
    return dialog.run() ? std::optional(texts) : std::nullopt;
}

}
