#pragma once

#include <QStringList>

#include <functional>

/// ZIP archives, by resolved paths. Every failure throws a FileError.
namespace vorn {

/// Told how far the work is, from 0 to 100, and which entry is in hand.
using ZipWatcher = std::function<void(int percent, const QString& entry)>;

/// Packs the files under their bare names, at the highest level. An old archive is replaced only by a complete one.
void write_zip(const QString& archive, const QStringList& files, const ZipWatcher& watch = {});

/// Unpacks every file into the folder, checking its checksum, and returns the names. Names that differ only in letter
/// case are one file, spelled as first met; the folder should be new. An archive with a name that leads out of the
/// folder, or that is a link, is refused before anything is written. After any other failure some files may have been
/// written.
QStringList extract_zip(const QString& archive, const QString& folder, const ZipWatcher& watch = {});

}
