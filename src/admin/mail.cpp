#include "admin/mail.h"

#include "frame/kh.h"
#include "platform/system/mail_message.h"

namespace vorn {

bool Mail::odesli_mail(Kh& kh, const QString& address) const {
    constexpr const char* title = "Upozornění ... ";
    if (xx_predmet.isEmpty() && xx_telo.isEmpty()) {
        hand_over_mail({.addr_to = address.trimmed()});
        return true;
    }

    MailMessage message{xx_adresat, xx_kopie, xx_predmet.trimmed(), xx_telo.trimmed(), {}};
    for (const QString& path : xx_prilohy)
        if (!path.trimmed().isEmpty())
            message.attachments << path;
    const auto progress = kh.prompts().progress("Odesílám zprávu na adresu " + xx_adresat, 0, Cancel::Offered);
    switch (send_by_smtp(xx_smtp, xx_mail_odesilatele.trimmed(), message, progress.get())) {
    case SmtpResult::Sent:
        kh.inform("Zpráva byla odeslána na adresu " + xx_adresat + " .", title);
        return true;
    case SmtpResult::NoConnection:
        kh.warn("Nezdařilo se spojení s SMTP serverem " + xx_smtp + " !", title);
        return false;
    case SmtpResult::Refused:
        break;
    }
    kh.warn("Zpráva NEBYLA odeslána na adresu " + xx_adresat + " !", title);
    return false;
}

}
