#pragma once

#include <QStringList>

namespace vorn {

class Kh;

/// One e-mail from a link or a later caller. A message with neither subject nor text opens the user's mail program
/// on the address; any other is sent unseen through the given SMTP server, and the user is told how that went.
struct Mail {
    QString xx_adresat;
    QString xx_kopie;
    QString xx_predmet;
    QString xx_telo;
    QString xx_mail_odesilatele;
    QStringList xx_prilohy; ///< Resolved paths; empty entries are skipped.
    QString xx_smtp;        ///< May carry a port.

    /// The address counts only for the mail program; a sent message goes to `xx_adresat` and `xx_kopie`.
    bool odesli_mail(Kh& kh, const QString& address) const;
};

}
