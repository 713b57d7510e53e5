#include "platform/system/zip.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <zip.h>

namespace vorn {
namespace {

constexpr int best_compression = 9;
constexpr int block_size = 1 << 18;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Archive open_archive(const QString& path, int flags) {
    Archive archive(zip_open(QFile::encodeName(path), flags, nullptr), zip_discard);
    if (!archive)
        throw FileError(path, "nelze otevřít jako archiv ZIP");
    return archive;
}

/// Turns the share of entries that libzip has packed into a call of the watcher.
struct Packing {
    static void report(zip_t*, double share, void* self) {
        const auto& [files, watch] = *static_cast<Packing*>(self);
        const auto index = std::min(static_cast<qsizetype>(share * files.size()), files.size() - 1);
        watch(static_cast<int>(share * 100), file_name(files[index]));
    }

    const QStringList& files;
    const ZipWatcher& watch;
};

void pack(const QString& path, const QStringList& files, const ZipWatcher& watch) {
    Archive archive = open_archive(path, ZIP_CREATE | ZIP_EXCL);
    for (const QString& file : files) {
        zip_source_t* source = zip_source_file(archive.get(), QFile::encodeName(file), 0, 0);
        const auto index =
            source ? zip_file_add(archive.get(), file_name(file).toUtf8(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            throw FileError(file, zip_strerror(archive.get()));
        }
        zip_set_file_compression(archive.get(), index, ZIP_CM_DEFLATE, best_compression);
    }
    Packing packing{files, watch};
    constexpr double report_step = 0.001;
    if (watch)
        zip_register_progress_callback_with_state(archive.get(), report_step, Packing::report, nullptr, &packing);
    if (zip_close(archive.get()) != 0)
        throw FileError(path, zip_strerror(archive.get()));
    archive.release(); // Closing has freed it.
}

bool leads_outside(const QString& name) {
    return name.startsWith(u'/') || name.contains(u':') || name.split(u'/').contains("..");
}

/// A symbolic link, which an archive made on another system may hold, could point anywhere once unpacked.
bool is_link(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    return zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX &&
           ((attributes >> 16) & 0170000) == 0120000;
}

void unpack(zip_t* archive, const QString& archive_path, qsizetype index, const QString& target) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
    QFile file(target);
    QByteArray block(block_size, Qt::Uninitialized);
    bool written = file.open(QIODevice::WriteOnly);
    for (qint64 count = 1; written && count > 0;) {
        count = entry ? zip_fread(entry.get(), block.data(), block_size) : -1;
        if (count < 0)
            throw FileError(archive_path, "položka " + file_name(target) + " je poškozena");
        written = file.write(block.constData(), count) == count;
    }
    if (!written || !file.flush())
        throw FileError(target, "nelze zapsat (" + file.errorString() + ")");
}

/// Names that differ only in letter case are one file, as on the systems that the archives come from; each part takes
/// the spelling that it was first met in.
class FirstSpelling {
public:
    /// The name as first spelled, and whether it is met for the first time.
    std::pair<QString, bool> of(const QString& name) {
        QString spelled;
        bool is_new = false;
        for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
            const QString path = spelled.isEmpty() ? part : spelled + u'/' + part;
            const QString key = path.toUpper();
            is_new = !spellings_.contains(key);
            spelled = is_new ? *spellings_.insert(key, path) : spellings_.value(key);
        }
        return {spelled, is_new};
    }

private:
    QHash<QString, QString> spellings_;
};

}

void write_zip(const QString& archive, const QStringList& files, const ZipWatcher& watch) {
    if (files.isEmpty()) {
        // libzip writes no archive without entries, which is only the closing record.
        constexpr int closing_record_size = 22;
        return write_file(archive, QByteArray("PK\5\6").leftJustified(closing_record_size, '\0'));
    }
    const QTemporaryDir beside(archive);
    if (!beside.isValid())
        throw FileError(archive, "nelze vytvořit (" + beside.errorString() + ")");
    const QString packed = beside.filePath(file_name(archive));
    pack(packed, files, watch);
    copy_file(packed, archive); // Unlike libzip, this has the bytes on the disk before the old archive goes.
}

QStringList extract_zip(const QString& archive, const QString& folder, const ZipWatcher& watch) {
    const Archive opened = open_archive(archive, ZIP_RDONLY);
    QStringList names;
    for (zip_int64_t index = 0; index < zip_get_num_entries(opened.get(), 0); ++index) {
        names << QString::fromUtf8(zip_get_name(opened.get(), index, 0)).replace(u'\\', u'/').trimmed();
        if (leads_outside(names.last()))
            throw FileError(archive, "položka " + names.last() + " vede mimo cílovou složku");
        if (is_link(opened.get(), zip_uint64_t(index)))
            throw FileError(archive, "položka " + names.last() + " je odkaz");
    }

    const QString root = QDir(folder).absolutePath();
    FirstSpelling spelling;
    QSet<QString> made_folders;
    QStringList files;
    for (qsizetype index = 0; index < names.size(); ++index) {
        if (file_name(names[index]).isEmpty())
            continue;
        if (watch)
            watch(static_cast<int>(index * 100 / names.size()), names[index]);
        const auto [name, is_new] = spelling.of(names[index]);
        if (const QString parent = folder_of(name); !parent.isEmpty() && !made_folders.contains(parent)) {
            made_folders.insert(parent);
            if (!QDir().mkpath(root + u'/' + parent))
                throw FileError(root + u'/' + parent, "nelze vytvořit");
        }
        unpack(opened.get(), archive, index, root + u'/' + name);
        if (is_new)
            files << name;
    }
    return files;
}

}
