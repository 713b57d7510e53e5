/*
 * Turns a path as given into the absolute spelling found on disk, and back into the short form
 * that is stored or shown. The centre is resolve: it anchors a relative path in the start folder
 * and passes it to spelled_as_on_disk, and the members that look at the disk or shorten a path
 * start from its result. The free functions further down cut and join strings, and
 * spelled_as_on_disk takes paths apart with them.
 */
#include "platform/base/paths.h"

#include "platform/base/error.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {
namespace {

constexpr auto every_entry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// Climbs until something exists, at the latest the root, and respells one name per level on the
// way back. With just /srv/Data on disk, /srv/DATA/New.dbf becomes /srv/Data/New.dbf.
QString spelled_as_on_disk(const QString& absolute) {
    if (QFileInfo::exists(absolute))
        return absolute;
    const QString name = file_name(absolute);
    const QString folder = spelled_as_on_disk(QDir::cleanPath(folder_of(absolute)));
    const QDir parent(folder);
    // The exact name is tried again because the folder may just have been respelled; it wins over
    // names that differ in case. Among several of those the first in the sorted list is taken.
    if (!parent.exists(name))
        for (const QString& entry : parent.entryList(every_entry, QDir::Name))
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return Paths::join_path(folder, entry);
    return Paths::join_path(folder, name);
}

bool ends_in_separator(const QString& path) {
    return path.endsWith(u'/') || path.endsWith(u'\\');
}

}

Paths::Paths(const QString& start_folder) : start_folder_(QDir::cleanPath(QDir(start_folder).absolutePath())) {}

QString Paths::resolve(const QString& path) const {
    const QString given = path.trimmed().replace(u'\\', u'/');
    return spelled_as_on_disk(QDir::cleanPath(given.startsWith(u'/') ? given : start_folder_ + u'/' + given));
}

std::optional<QString> Paths::find(const QString& path) const {
    const QString given = path.trimmed();
    const bool is_absolute = given.startsWith(u'/') || given.startsWith(u'\\');
    // The empty folder stands for the start folder, since join_path then gives the name alone. An
    // absolute path gets this one try.
    for (const QString& folder : QStringList{QString()} + (is_absolute ? QStringList() : search_path_))
        if (const QString candidate = resolve(folder, given); QFileInfo(candidate).isFile())
            return candidate;
    return std::nullopt;
}

bool Paths::file_exists(const QString& path) const {
    return QFileInfo(resolve(path)).isFile();
}

bool Paths::folder_exists(const QString& path) const {
    return QFileInfo(resolve(path)).isDir();
}

QString Paths::make_folder(const QString& path) const {
    const QString folder = resolve(path);
    if (!QDir().mkpath(folder))
        throw FileError(folder, "složku nelze vytvořit");
    return folder;
}

QStringList Paths::files(const QString& folder, const QString& pattern) const {
    const QDir directory(resolve(folder));
    QStringList found;
    // In a Qt wildcard "*.*" demands a point, so it is widened to take in files without an
    // extension.
    for (const QString& name :
         directory.entryList({pattern == "*.*" ? "*" : pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        found << directory.filePath(name);
    return found;
}

QString Paths::stored_file(const QString& path) const {
    const QString resolved = resolve(path);
    // The closing slash on both sides keeps /srv/app2 from passing as below /srv/app, and lets the
    // start folder itself match, which gives an empty text.
    const QString start = join_path(start_folder_, "");
    return (resolved + u'/').startsWith(start) ? resolved.mid(start.size()).replace(u'/', u'\\') : resolved;
}

QString Paths::shown_file(const QString& path) const {
    return QDir::toNativeSeparators(stored_file(path).replace(u'\\', u'/'));
}

QString Paths::stored_folder(const QString& path) const {
    const QString stored = stored_file(path);
    // The start folder, which stored_file turns into an empty text, becomes ".\" here.
    return stored.startsWith(u'/') ? join_path(stored, "") : (stored.isEmpty() ? "." : stored) + u'\\';
}

QString Paths::join_path(const QString& folder, const QString& name) {
    const QString start = folder.trimmed();
    return start.isEmpty() || ends_in_separator(start) ? start + name : start + u'/' + name;
}

QString file_name(const QString& path) {
    return path.mid(folder_of(path).size());
}

QString file_stem(const QString& path) {
    const QString name = file_name(path);
    // Without a point lastIndexOf gives -1, and left(-1) is the whole name.
    return name.left(name.lastIndexOf(u'.'));
}

QString file_extension(const QString& path) {
    return file_name(path).mid(file_stem(path).size() + 1);
}

QString folder_of(const QString& path) {
    // Without a separator both searches give -1, so the length is 0.
    return path.left(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

QString with_extension(const QString& path, const QString& extension) {
    return folder_of(path) + file_stem(path) + u'.' + extension;
}

QString safe_file_name(const QString& text) {
    QString name = text.trimmed();
    // "." and ".." mean folders, so a name of points alone is replaced whole: ".." becomes "__".
    // An empty text stays empty.
    const bool is_only_points = name.count(u'.') == name.size();
    for (QChar& character : name)
        if (is_only_points || character < u' ' || QStringView(u"/\\:*?\"<>|").contains(character))
            character = u'_';
    return name;
}

std::optional<QString> path_too_long(const QString& stored, int width) {
    if (stored.size() <= width)
        return std::nullopt;
    return QString("Cesta %1 je příliš dlouhá. Může mít nejvýše %2 znaků.").arg(stored).arg(width);
}

}
