#pragma once

#include <QIcon>

class QWidget;

namespace vorn {

class Kh;

QIcon program_icon();
/// The maker's telephone and links in one line, as far as the installation's settings give them.
QWidget* maker_contacts(const Kh& kh);
/// The caption and the address for error reports. A click hands the message to the user's mail client.
QWidget* support_link(Kh& kh, const QString& caption, const QString& subject, const QString& body);

}
