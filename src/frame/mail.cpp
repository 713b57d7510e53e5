/*
 * Sends a message through an SMTP server or passes it to the user's mail client, by choices kept
 * in MAIL.CFG. fm_mail and send_mail both run through pass_on, which loads the settings afresh for
 * each message. deliver_mail makes the same choice between server and client, but from settings
 * its caller supplies. A server send reports its own outcome to the user and logs a failure, so
 * callers need not repeat either.
 */
#include "frame/mail.h"

#include "frame/error_log.h"
#include "frame/kh.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"

namespace vorn {
namespace {

constexpr const char* settings_file = "MAIL.CFG";

/// A message without a recipient, as an exported print, cannot go through the server: the mail client gets it, and
/// the user addresses it there.
bool goes_by_server(const MailMessage& message, const MailSettings& settings) {
    return !settings.smtp.isEmpty() && !message.addr_to.trimmed().isEmpty();
}

/// The recipients of a message and of its copy, as the user wrote them.
QString every_recipient(const MailMessage& message) {
    QStringList lists{message.addr_to.trimmed(), message.addr_cc.trimmed()};
    // Drops the blank lists, so that a message without copies gives no dangling ", " in the error
    // text.
    lists.removeAll(QString());
    return lists.join(", ");
}

// Sends directly through the server when goes_by_server holds and no window is due: for send_mail,
// or for fm_mail with nezobrazovat set. The rest needs a plugged Mailing. With a server set, a
// recipient given and the window on, fm_mail still goes to confirm first, so the user sees the
// message before it leaves.
void pass_on(Kh& kh, const MailMessage& message, bool may_confirm) {
    const MailSettings settings = MailSettings::load(kh.paths());
    if (goes_by_server(message, settings) && (!may_confirm || settings.nezobrazovat)) {
        send_through_smtp(kh, settings.account(kh.station()), message);
        return;
    }
    Mailing* mailing = kh.plugged<Mailing>();
    if (!mailing)
        kh.notice("Nevytvořil objekt FM_MAIL");
    else if (may_confirm && !settings.nezobrazovat)
        mailing->confirm(kh, message);
    else
        mailing->hand_over(kh, message, settings);
}

}

MailSettings MailSettings::load(const Paths& paths) {
    constexpr int bytes_read = 512;
    if (!paths.file_exists(settings_file))
        return {};
    // Only the first 512 bytes count; an entry beyond them is ignored.
    const QByteArray read = read_file(paths.resolve(settings_file)).left(bytes_read);
    // The two switches are searched in a copy without spaces and in capitals, so "Mail = Outlook"
    // counts as MAIL=OUTLOOK. The other entries are taken from the unaltered bytes below.
    const QByteArray text = QByteArray(read).replace(' ', "").toUpper();
    MailSettings settings{.outlook = text.contains("MAIL=OUTLOOK"), .nezobrazovat = text.contains("ZOBRAZOVAT=OFF")};
    // Addresses keep their letters as written.
    for (const QByteArray& line : read.split('\n')) {
        const QString entry = QString::fromUtf8(line).trimmed();
        // The key ends at the first "=" and the value is all that follows it, so
        // "SMTP_HESLO=ab=cd" gives "ab=cd".
        const QString key = entry.section('=', 0, 0).trimmed().toUpper();
        if (key == "SMTP")
            settings.smtp = entry.section('=', 1).trimmed();
        else if (key == "ODESILATEL")
            settings.sender = entry.section('=', 1).trimmed();
        else if (key == "SMTP_UZIVATEL")
            settings.user = entry.section('=', 1).trimmed();
        else if (key == "SMTP_HESLO")
            settings.password = entry.section('=', 1).trimmed();
    }
    return settings;
}

// Writes both switches in either state, but the server, sender and login only when they are filled
// in. ZOBRAZOVAT is the reverse of nezobrazovat: OFF stands for true. The password goes out in its
// stored form, never revealed.
void MailSettings::save(const Paths& paths) const {
    QByteArray text = QByteArray(outlook ? "MAIL=OUTLOOK\r\n" : "MAIL=MAPI\r\n") +
                      (nezobrazovat ? "ZOBRAZOVAT=OFF\r\n" : "ZOBRAZOVAT=ON\r\n");
    if (!smtp.trimmed().isEmpty())
        text += "SMTP=" + smtp.trimmed().toUtf8() + "\r\n";
    if (!sender.trimmed().isEmpty())
        text += "ODESILATEL=" + sender.trimmed().toUtf8() + "\r\n";
    if (!user.trimmed().isEmpty())
        text += "SMTP_UZIVATEL=" + user.trimmed().toUtf8() + "\r\n";
    if (!password.isEmpty())
        text += "SMTP_HESLO=" + password.toUtf8() + "\r\n";
    write_file(paths.resolve(settings_file), text);
}

SmtpAccount MailSettings::account(const Station& station) const {
    return {.server = smtp, .sender = sender.trimmed(), .user = user, .password = station.secrets().reveal(password)};
}

bool send_through_smtp(Kh& kh, const SmtpAccount& account, const MailMessage& message) {
    constexpr const char* title = "Upozornění ... ";
    // Held to the end of the function, because send_by_smtp gets a bare pointer to it.
    const auto progress = kh.prompts().progress("Odesílám zprávu na adresu " + message.addr_to, 0, Cancel::Offered);
    const SmtpOutcome outcome = send_by_smtp(account, message, progress.get());
    QString text;
    switch (outcome.result) {
    case SmtpResult::Sent:
        kh.inform("Zpráva byla odeslána na adresu " + message.addr_to + " .", title);
        return true;
    case SmtpResult::NoConnection:
        text = "Nezdařilo se spojení s SMTP serverem " + account.server + " !";
        break;
    case SmtpResult::Refused:
        text = "Zpráva NEBYLA odeslána na adresu " + every_recipient(message) + " !";
        break;
    }
    // The log takes the text and the cause on one line, the user sees them apart. The server's
    // name in the program entry tells which one failed.
    log_error(kh.station(), {.text = text + " " + outcome.cause, .program = "SMTP " + account.server});
    kh.warn(text + "\n\n" + outcome.cause, title);
    return false;
}

bool deliver_mail(Kh& kh, const MailMessage& message, const MailSettings& settings) {
    if (goes_by_server(message, settings))
        return send_through_smtp(kh, settings.account(kh.station()), message);
    // Both lists are checked before the client is started, and the first fault found ends the
    // delivery.
    for (const QString& list : {message.addr_to, message.addr_cc})
        if (const QString fault = address_fault(list); !fault.isEmpty())
            return kh.refuse(fault);
    if (hand_over_mail(message))
        return true;
    // With a server set, the message went to the mail program only for want of an address.
    if (!settings.smtp.trimmed().isEmpty() && message.addr_to.trimmed().isEmpty())
        return kh.refuse("Zprávu nelze odeslat přes SMTP server " + settings.smtp.trimmed() +
                         ": chybí adresa příjemce." +
                         (message.address_place.isEmpty() ? QString() : "\n" + message.address_place));
    kh.stop(settings.outlook ? "Nepodařilo se vytvořit instanci OUTLOOK." : "Nepodařilo se spustit poštovní program.");
    return false;
}

void fm_mail(Kh& kh, const MailMessage& message) {
    pass_on(kh, message, true);
}

void send_mail(Kh& kh, const MailMessage& message) {
    pass_on(kh, message, false);
}

// The name in the subject and text is cut to 40 characters, while the attachment keeps the full
// path: a name of 45 characters is shown without its last five.
MailMessage mail_with_file(const QString& path) {
    constexpr int longest_name = 40;
    const QString name = file_name(path).left(longest_name);
    return {.subject = name, .text = "V příloze je připojený soubor: " + name, .attachments = {path}};
}

}
