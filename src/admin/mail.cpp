#include "admin/mail.h"

#include "frame/kh.h"
#include "frame/mail.h"
#include "platform/system/mail_message.h"

namespace vorn {

bool Mail::odesli_mail(Kh& kh, const QString& address) const {
    if (xx_predmet.isEmpty() && xx_telo.isEmpty()) {
        hand_over_mail({.addr_to = address.trimmed()});
        return true;
    }

    MailMessage message{xx_adresat, xx_kopie, xx_predmet.trimmed(), xx_telo.trimmed(), {}};
    for (const QString& path : xx_prilohy)
        if (!path.trimmed().isEmpty())
            message.attachments << path;
    return send_through_smtp(kh, xx_smtp, xx_mail_odesilatele, message);
}

}
