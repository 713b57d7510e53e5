#pragma once

#include <QStringList>

namespace vorn {

class Progress;

/// An e-mail prepared for the user to send.
struct MailMessage {
    /// Several addresses are separated by commas or semicolons.
    QString addr_to;
    QString addr_cc;
    QString subject;
    QString text;
    /// Resolved paths.
    QStringList attachments;
};

/// Opens the message in the desktop's mail client, where the user sends it. False when there is no client or an
/// attachment is missing.
bool hand_over_mail(const MailMessage& message);

enum class SmtpResult { Sent, NoConnection, Refused };

/// Sends the message unseen through a server, whose name may carry a port.
SmtpResult send_by_smtp(const QString& server, const QString& sender, const MailMessage& message,
                        Progress* progress = nullptr);

}
