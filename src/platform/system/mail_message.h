#pragma once

#include <QStringList>

namespace vorn {

class Progress;

/// An e-mail prepared for the user to send.
struct MailMessage {
    /// Several addresses are separated by commas or semicolons (bare ones also by spaces); each may carry a name, as
    /// in `Jan Novák <jan@firma.cz>` or `"Novák, Jan" <jan@firma.cz>`.
    QString addr_to;
    QString addr_cc;
    QString subject;
    QString text;
    /// Resolved paths.
    QStringList attachments;
    /// Where the recipient's address is kept, for the user who is told that it is missing.
    QString address_place;
};

/// Opens the message in the desktop's mail client, where the user sends it. False when there is no client, an
/// attachment is missing or an address list has a fault.
bool hand_over_mail(const MailMessage& message);

/// Why a list of addresses cannot be used, naming the address at fault, or nothing. A line break or another control
/// character would let the text add headers or recipients of its own; what is not an address in ASCII would go out
/// broken, or be refused by the server.
QString address_fault(const QString& list);

/// A server that sends mail unseen, and who sends it.
struct SmtpAccount {
    /// It may carry a port.
    QString server;
    QString sender;
    /// A login for servers that ask for one. A password travels only over an encrypted connection.
    QString user;
    QString password;
    /// A file of the certificate authorities that the server's certificate is checked against; the system's when
    /// empty.
    QString authorities;
};

enum class SmtpResult { Sent, NoConnection, Refused };

struct SmtpOutcome {
    SmtpResult result = SmtpResult::Sent;
    /// Why it did not go out, in the mail library's words or ours.
    QString cause;
};

/// Sends the message unseen through the account's server, encrypted whenever the server offers it.
SmtpOutcome send_by_smtp(const SmtpAccount& account, const MailMessage& message, Progress* progress = nullptr);

}
