#pragma once

#include "platform/system/mail_message.h"

namespace vorn {

class Kh;
class Paths;
class Station;

/// The choices kept in "MAIL.CFG".
struct MailSettings {
    bool outlook = false;
    bool nezobrazovat = false; ///< Messages go to the mail client without the confirming window.
    /// The server, with its port when it needs one, through which mail is sent unseen (reminders, issued documents,
    /// exported prints); none hands it to the mail client. The sender is the address it comes from.
    QString smtp;
    QString sender;
    /// The login for a server that asks for one; the password as stored, protected.
    QString user;
    QString password;

    static MailSettings load(const Paths& paths);
    /// The server, the sender and the login, with the password revealed.
    SmtpAccount account(const Station& station) const;
    /// Throws FileError.
    void save(const Paths& paths) const;
};

/// The way to the user's mail client: the program plugs in the real one, a test its CapturedPrints.
class Mailing {
public:
    virtual ~Mailing() = default;
    /// Shows the files to be sent, and lets the user hand the message over.
    virtual void confirm(Kh& kh, const MailMessage& message) = 0;
    virtual void hand_over(Kh& kh, const MailMessage& message, const MailSettings& settings) = 0;
};

// Unless the settings name a server, the program sends no mail by itself: the client shows each message, and the user
// sends it from there. With a server, a message goes through it once the confirming window (when shown) is passed.
/// Through the confirming window, unless the user has turned that off.
void fm_mail(Kh& kh, const MailMessage& message);
/// Always without that window.
void send_mail(Kh& kh, const MailMessage& message);

/// Sends the message unseen through the server and tells the user how that went, with the cause of a failure, which
/// the error log keeps too; false when it did not go out.
bool send_through_smtp(Kh& kh, const SmtpAccount& account, const MailMessage& message);
/// Through the server of the settings when they name one and the message has a recipient, else to the desktop's mail
/// client.
bool deliver_mail(Kh& kh, const MailMessage& message, const MailSettings& settings);

/// The message that carries one exported file.
MailMessage mail_with_file(const QString& path);

}
