/*
 * Lets a test write, read and list files by names relative to one temporary folder. Writing uses
 * the name as given, while reading and the existence check go through Paths::resolve.
 */
#include "support/temp_folder.h"

#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <QDirIterator>

namespace vorn {

QString TempFolder::write(const QString& name, const QByteArray& content) const {
    make_folder(folder_of(name));
    write_file(path(name), content);
    return path(name);
}

QByteArray TempFolder::read(const QString& name) const {
    return read_file(Paths(path()).resolve(name));
}

QString TempFolder::make_folder(const QString& name) const {
    QDir().mkpath(path(name));
    return QDir::cleanPath(path(name));
}

bool TempFolder::exists(const QString& name) const {
    return QFileInfo::exists(Paths(path()).resolve(name));
}

QStringList TempFolder::files(const QString& subfolder) const {
    const QDir root(path(subfolder));
    QStringList names;
    // Hidden files are listed too, but folders are not, so an empty subfolder leaves no trace.
    for (QDirIterator file(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); file.hasNext();)
        names << root.relativeFilePath(file.next());
    // The iterator promises no order, and tests compare whole lists.
    names.sort();
    return names;
}

}
