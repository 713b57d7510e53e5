#pragma once

#include <QString>

namespace vorn {

class Kh;
class TiskFa;

/// What became of a document that was to be mailed.
enum class MailOutcome { HandedOver, NotExported, WrongPassword };

/// Writes the document's PDF into the folder PDF of the start folder, signs it with the user's certificate when the
/// user has one, and hands it to the mail form addressed to the customer. A wrong certificate password forgets the
/// password, so that the next export asks again.
MailOutcome send_issued(Kh& kh, TiskFa& document);

/// The body of the mail: the firm's text, else the file "EMAIL_FA.TXT", else a line that names the attachment.
QString mail_body(Kh& kh, const QString& attachment);

}
