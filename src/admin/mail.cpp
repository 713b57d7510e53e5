/*
 * Turns a message's fields into an SMTP send, with the stored login attached only when its server
 * matches.
 */
#include "admin/mail.h"

#include "frame/kh.h"
#include "frame/mail.h"
#include "platform/system/mail_message.h"

namespace vorn {

// Emptiness is tested untrimmed, so a subject of spaces alone still goes through SMTP.
bool Mail::odesli_mail(Kh& kh, const QString& address) const {
    if (xx_predmet.isEmpty() && xx_telo.isEmpty()) {
        hand_over_mail({.addr_to = address.trimmed()});
        return true;
    }

    MailMessage message{xx_adresat, xx_kopie, xx_predmet.trimmed(), xx_telo.trimmed(), {}};
    for (const QString& path : xx_prilohy)
        if (!path.trimmed().isEmpty())
            message.attachments << path;
    // The login of the mail settings belongs to their server.
    SmtpAccount account = MailSettings::load(kh.paths()).account(kh.station());
    // The whole text is compared, so a port given on one side only drops the login.
    if (account.server.compare(xx_smtp.trimmed(), Qt::CaseInsensitive) != 0)
        account = {};
    account.server = xx_smtp.trimmed();
    account.sender = xx_mail_odesilatele;
    return send_through_smtp(kh, account, message);
}

}
