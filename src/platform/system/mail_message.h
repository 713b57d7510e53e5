#pragma once

#include <QStringList>

namespace vorn {

/// An e-mail prepared for the user to send.
struct MailMessage {
    QString addr_to;
    QString addr_cc;
    QString subject;
    QString text;
    QStringList attachments; ///< Resolved paths.
};

}
