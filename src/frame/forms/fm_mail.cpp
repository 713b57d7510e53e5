/*
 * Shows the attached files and the mail settings, and passes the message on only when the user
 * confirms.
 */
#include "frame/forms/fm_mail.h"

#include "ui/forms.h"

namespace vorn {

void DesktopMailing::confirm(Kh& kh, const MailMessage& message) {
    // The check boxes change this copy. A change applies to the present message even if it is not
    // saved, but reaches the settings file only through the save button.
    MailSettings settings = MailSettings::load(kh.paths());
    FrmModal dialog(kh, "fm_mail", "Odeslání souboru e-mailem");
    const auto save_settings = [&] {
        settings.save(kh.paths());
        kh.stop("Nastavení bylo uloženo do souboru MAIL.CFG.", "Oznámení");
    };
    // Enter after an export goes on without starting the mail client.
    Button& konec = cancel_button("Konec");
    dialog.add({
        label("Soubory jsou připraveny k odeslání e-mailem:"),
        memo("", [&] { return message.attachments.join("\r\n"); }).size(70, 4).named("zobr_files").skip_tab(),
        check_box("Odeslat soubory přes MS Outlook", &settings.outlook).named("outlook"),
        check_box("Toto okno dále nezobrazovat", &settings.nezobrazovat).named("nezobrazovat"),
        buttons({button("Uložit nastavení", save_settings)
                     .icon(icons::save)
                     .tip("Uložení nastavení poštovního klienta")
                     .skip_tab(),
                 gap(), ok_button("Odeslat").icon(icons::mail), konec}),
    });
    konec.focus();
    if (dialog.run())
        hand_over(kh, message, settings);
}

// A separate virtual step, so a derived class can replace the delivery and keep the dialog.
void DesktopMailing::hand_over(Kh& kh, const MailMessage& message, const MailSettings& settings) {
    deliver_mail(kh, message, settings);
}

}
