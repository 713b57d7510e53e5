#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// The installation and unit that made a transfer package. A branch made from another's backup has an installation
/// of its own, and so a sender of its own, whatever registers and identities it shares with the other. A unit keeps
/// its identity wherever its folder goes, in its backups too, so that a branch whose unit moved to another folder is
/// the same branch.
struct TransferSender {
    /// The installation's own identity, 32 hexadecimal digits, made when it first sends.
    QString installation;
    /// The unit's data folder, as the installation names it, in capitals without the closing separator and cut to its
    /// last 60 characters: what the user is told, and what an older package knew the unit by.
    QString unit;
    /// The unit's own identity, 32 hexadecimal digits, made when it first sends; empty in a package of an earlier
    /// version, which knew the unit by its folder alone.
    QString unit_identity;

    /// As the head office remembers it with what it took.
    QString key() const { return installation + ':' + (unit_identity.isEmpty() ? unit : unit_identity); }
    /// As the head office remembered it from packages that knew the unit by its folder alone.
    QString folder_key() const { return installation + ':' + unit; }
};

/// The file of the package that names its sender, packed beside the description.
inline constexpr const char* transfer_sender = "vorn_odes.txt";
/// The file of the settings folder that holds the installation's identity.
inline constexpr const char* installation_identity_file = "INSTALACE.ID";
/// The file of the unit's data folder that holds the unit's identity; a backup of the unit holds it too.
inline constexpr const char* unit_identity_file = "JEDNOTKA.CFG";

/// This installation and the unit now open. Each identity is made and stored when there is none; one that is stored
/// but unreadable throws a FileError rather than making another, which would make a new branch of it.
TransferSender this_sender(Kh& kh);

/// This installation's identity when it has one; none is made.
std::optional<QString> this_installation(Kh& kh);

/// The text of the file.
QByteArray sender_text(const TransferSender& sender);
/// The sender that a package names, or nothing when the file is not one that this program writes.
std::optional<TransferSender> read_sender(QByteArrayView bytes);
/// The sender of the package unpacked in the folder: the installation and folder that its sender file names, with
/// the identity of the unit that the package holds with the unit's data. An empty sender for a package of an older
/// program, which names none; nothing when a file is not one that this program writes.
std::optional<TransferSender> package_sender(Kh& kh, const QString& folder);

}
