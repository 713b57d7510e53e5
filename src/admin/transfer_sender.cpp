#include "admin/transfer_sender.h"

#include "frame/kh.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"

#include <QRegularExpression>
#include <QUuid>

namespace vorn {
namespace {

constexpr auto installation_label = QLatin1StringView("Instalace: ");
constexpr auto unit_label = QLatin1StringView("Jednotka: ");
constexpr qsizetype identity_digits = 32;
constexpr qsizetype unit_width = 60;
constexpr qsizetype longest_file = 512;

bool is_identity(const QString& text) {
    static const QRegularExpression digits("^[0-9a-f]{32}$");
    return text.size() == identity_digits && digits.match(text).hasMatch();
}

QString unit_of(QString folder) {
    folder = folder.trimmed().toUpper();
    while (folder.endsWith('\\') || folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

bool is_unit(const QString& text) {
    return !text.isEmpty() && text.size() <= unit_width &&
           std::ranges::none_of(text, [](QChar c) { return c.category() == QChar::Other_Control; }) &&
           text == unit_of(text);
}

/// The identity stored in the file, made and stored when there is none.
QString identity_in(Kh& kh, const QString& path, const char* what) {
    if (kh.paths().file_exists(path)) {
        const QString identity = QString::fromLatin1(read_file(path)).trimmed();
        if (!is_identity(identity))
            throw FileError(path, QString("neobsahuje označení ") + what + ".");
        return identity;
    }
    const QString identity = QUuid::createUuid().toString(QUuid::Id128);
    write_file(path, identity.toLatin1());
    return identity;
}

}

TransferSender this_sender(Kh& kh) {
    const QString installation =
        identity_in(kh, kh.paths().resolve(kh.folders().ccfnas, installation_identity_file), "instalace");
    const QString unit = identity_in(kh, kh.paths().resolve(kh.folders().cesta_data, unit_identity_file), "jednotky");
    // Cut first, then trimmed: a folder whose cut begins with a blank is read without it.
    return {installation, unit_of(unit_of(kh.folders().cesta_data).right(unit_width)), unit};
}

std::optional<QString> this_installation(Kh& kh) {
    const QString path = kh.paths().resolve(kh.folders().ccfnas, installation_identity_file);
    if (!kh.paths().file_exists(path))
        return std::nullopt;
    const QString identity = QString::fromLatin1(read_file(path)).trimmed();
    return is_identity(identity) ? std::optional(identity) : std::nullopt;
}

QByteArray sender_text(const TransferSender& sender) {
    return encode(installation_label + sender.installation + "\r\n" + unit_label + sender.unit + "\r\n");
}

std::optional<TransferSender> read_sender(QByteArrayView bytes) {
    if (bytes.size() > longest_file)
        return std::nullopt;
    const QStringList lines = decode(bytes).split("\r\n");
    if (lines.size() != 3 || !lines[2].isEmpty() || !lines[0].startsWith(installation_label) ||
        !lines[1].startsWith(unit_label))
        return std::nullopt;
    TransferSender sender{lines[0].mid(installation_label.size()), lines[1].mid(unit_label.size())};
    if (!is_identity(sender.installation) || !is_unit(sender.unit))
        return std::nullopt;
    return sender;
}

std::optional<TransferSender> package_sender(Kh& kh, const QString& folder) {
    const QString path = kh.paths().resolve(Paths::join_path(folder, transfer_sender));
    if (!kh.paths().file_exists(path))
        return TransferSender();
    std::optional<TransferSender> sender = read_sender(read_file(path));
    // The unit's identity travels in the unit's own file, which the package holds with the unit's data; a package of
    // an earlier version holds none and is known by its folder. The sender file keeps the lines that an earlier head
    // office reads, so that a branch may be updated before its head office.
    const QString unit = kh.paths().resolve(Paths::join_path(folder, unit_identity_file));
    if (sender && kh.paths().file_exists(unit)) {
        const QByteArray bytes = read_file(unit);
        const QString identity = bytes.size() <= longest_file ? QString::fromLatin1(bytes).trimmed() : QString();
        if (!is_identity(identity))
            return std::nullopt;
        sender->unit_identity = identity;
    }
    return sender;
}

}
