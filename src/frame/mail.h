#pragma once

#include "platform/system/mail_message.h"

namespace vorn {

class Kh;
class Paths;

/// The choices kept in "MAIL.CFG".
struct MailSettings {
    bool outlook = false;
    bool nezobrazovat = false; ///< Messages go to the mail client without the confirming window.
    /// The server, with its port when it needs one, through which reminders are sent unseen; none sends them by the
    /// mail client. The sender is the address they come from.
    QString smtp;
    QString sender;

    static MailSettings load(const Paths& paths);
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

// The program never sends mail by itself: the client shows each message, and the user sends it from there.
/// Through the confirming window, unless the user has turned that off.
void fm_mail(Kh& kh, const MailMessage& message);
/// Always without that window.
void send_mail(Kh& kh, const MailMessage& message);

/// The message that carries one exported file.
MailMessage mail_with_file(const QString& path);

}
