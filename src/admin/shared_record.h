#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <map>
#include <optional>

namespace vorn {

class Kh;

/// What the backups of a firm held when they were made, which an installation restored from one keeps in the firm's
/// data folder: the identities of the documents that each backup held, by the installation that made it, the latest
/// backup of each installation. A branch and its head office know what they hold in common from it. Each backup and
/// transfer package brings the part of the installation that makes it up to date first, and carries the file with
/// the tables; a backup of an earlier version carries none.
struct SharedRecord {
    /// By installation identity, the documents that its latest backup of the firm held.
    std::map<QString, QSet<QString>> held;
    /// By installation identity, the space from which it drew its identities then.
    std::map<QString, QString> spaces;

    /// The documents that the installations `one` and `other` held both when one of them was made from the other's
    /// backup, or both from backups of a third: nothing when neither record knows of the other or of a common maker.
    static std::optional<QSet<QString>> in_common(const std::optional<SharedRecord>& of_one, const QString& one,
                                                  const std::optional<SharedRecord>& of_other, const QString& other);
};

/// The file of the firm's data folder.
inline constexpr const char* shared_record_file = "ZALOHY.CFG";

/// The record in the folder; nothing when it holds none. Throws FileError for a file that this program does not write,
/// or one cut short.
std::optional<SharedRecord> read_shared_record(Kh& kh, const QString& folder);
/// The record that the text holds, or nothing when it is not one that this program writes whole.
std::optional<SharedRecord> read_shared_record(QByteArrayView bytes);
QByteArray shared_record_text(const SharedRecord& record);

/// Records what the firm now open holds as this installation's latest backup of it, before a backup or package is
/// packed. Closes the station's tables. Throws FileError.
void record_backup(Kh& kh);

/// An installation restored from another's backup draws its identities from a space that none of the installations
/// named in the record draws from. Throws FileError.
void draw_apart(Kh& kh);

/// The record and the list of documents packed out would stay behind in a folder when a backup or package of an
/// earlier version, which carries neither, is unpacked over it: once the archive is unpacked, what it lacks goes.
/// Throws FileError.
void forget_records(Kh& kh, const QString& folder, const QString& archive);

}
