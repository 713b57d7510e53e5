#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// The installation and unit that made a transfer package. A branch made from another's backup has an installation
/// of its own, and so a sender of its own, whatever registers and identities it shares with the other.
struct TransferSender {
    /// The installation's own identity, 32 hexadecimal digits, made when it first sends.
    QString installation;
    /// The unit's data folder, as the installation names it, in capitals without the closing separator.
    QString unit;

    /// As the head office remembers it with what it took.
    QString key() const { return installation + ':' + unit; }
};

/// The file of the package that names its sender, packed beside the description.
inline constexpr const char* transfer_sender = "vorn_odes.txt";
/// The file of the settings folder that holds the installation's identity.
inline constexpr const char* installation_identity_file = "INSTALACE.ID";

/// This installation and the unit now open. The identity is made and stored when the installation has none; one that
/// is stored but unreadable throws a FileError rather than making another, which would make a new branch of it.
TransferSender this_sender(Kh& kh);

/// The text of the file.
QByteArray sender_text(const TransferSender& sender);
/// The sender that a package names, or nothing when the file is not one that this program writes.
std::optional<TransferSender> read_sender(QByteArrayView bytes);

}
