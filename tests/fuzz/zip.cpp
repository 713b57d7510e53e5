// An archive restored as a backup or taken as a package. A damaged or hostile one is refused with an error naming it
// or a file unpacked from it; nothing is ever written outside the target folder, nor beyond the limits of size.

#include "platform/system/zip.h"
#include "platform/base/error.h"

#include <QDirIterator>
#include <QTemporaryDir>

namespace {

qint64 bytes_below(const QString& folder) {
    qint64 total = 0;
    for (QDirIterator found(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         found.hasNext();)
        total += found.nextFileInfo().size();
    return total;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorn;
    static const QTemporaryDir outside;
    const QString archive = outside.filePath("package.zip");
    const QString target = outside.filePath("target");
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    QFile file(archive);
    if (!file.open(QFile::WriteOnly | QFile::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    constexpr qint64 limit = 1 << 20;
    try {
        extract_zip(archive, target, {}, {.largest_total = limit, .reserve = 0});
    } catch (const FileError& error) {
        if (error.path() != archive && !error.path().startsWith(target + '/'))
            std::abort();
    }
    const QStringList beside = QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (beside != QStringList{"package.zip", "target"} || bytes_below(target) > limit)
        std::abort();
    return 0;
}
