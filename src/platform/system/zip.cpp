#include "platform/system/zip.h"

#include "platform/base/code_page.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>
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

/// Whether each character that a byte of the upper half gives is one that names hold: a letter, or a sign of the
/// code page that Czech names use ("§ 12", "20 °C", "3 × 4", a no-break space). Its lines and blocks are no such
/// character, and they are what the leading bytes of UTF-8 give there.
bool only_name_characters_above_ascii(QByteArrayView raw, const QString& name) {
    for (qsizetype i = 0; i < raw.size(); ++i)
        if (static_cast<unsigned char>(raw[i]) >= 0x80 && !name[i].isLetter() &&
            !QStringView(u"§°×\u00A0").contains(name[i]))
            return false;
    return true;
}

/// The name of an entry. One flagged as UTF-8 is that. Archives packed on Czech DOS and Windows systems name their
/// files in code page 852 without a flag, which libzip would read as the western code page 437. An unflagged name that
/// gives anything but such characters there is taken as UTF-8 where it is that, as some programs write it; one that is
/// neither is refused.
QString entry_name(zip_t* archive, zip_uint64_t index, const QString& archive_path) {
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (!raw || !strict)
        throw FileError(archive_path, "položka č. " + QString::number(index + 1) + " je poškozena");
    const QByteArrayView bytes(raw);
    // The strict reading leaves a name as it is only where it is plain ASCII or flagged as UTF-8.
    if (bytes == QByteArrayView(strict))
        return QString::fromUtf8(bytes);
    const QString dos = decode(bytes, CodePage::Dos852);
    if (only_name_characters_above_ascii(bytes, dos))
        return dos;
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    throw FileError(archive_path, "položka " + dos + " má název v neznámém kódování; data nebyla rozbalena");
}

/// The size of an entry once unpacked, as the archive declares it.
qint64 declared_size(zip_t* archive, zip_uint64_t index, const QString& archive_path, const QString& name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > quint64(std::numeric_limits<qint64>::max()))
        throw FileError(archive_path, "položka " + name + " je poškozena");
    return qint64(stat.size);
}

QString megabytes(qint64 bytes) {
    constexpr qint64 megabyte = 1 << 20;
    return QString::number((bytes + megabyte - 1) / megabyte) + " MB";
}

/// Refuses an archive that would unpack to more than the limits allow, or than the folder has room for.
void check_sizes(const QString& archive, qint64 total, const QString& folder, const UnpackLimits& limits) {
    if (total > limits.largest_total)
        throw FileError(archive, "by se rozbalil na " + megabytes(total) + ", víc než dovolených " +
                                     megabytes(limits.largest_total) + "; data nebyla rozbalena");
    const qint64 packed = QFileInfo(archive).size();
    if (total > limits.small_total && total / limits.greatest_ratio > packed)
        throw FileError(archive, "by se z " + megabytes(packed) + " rozbalil na " + megabytes(total) +
                                     "; tak těsně zabalená data nejsou zálohou a nebyla rozbalena");
    const QStorageInfo storage(folder);
    const qint64 free = limits.free_space   ? limits.free_space(folder)
                        : storage.isValid() ? storage.bytesAvailable()
                                            : std::numeric_limits<qint64>::max();
    if (total > free - limits.reserve)
        throw FileError(archive, "by se rozbalil na " + megabytes(total) + ", ale ve složce " + folder +
                                     " je volných jen " + megabytes(std::max<qint64>(free, 0)) +
                                     "; data nebyla rozbalena");
}

void unpack(zip_t* archive, const QString& archive_path, qsizetype index, qint64 size, const QString& target) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
    QFile file(target);
    QByteArray block(block_size, Qt::Uninitialized);
    bool written = file.open(QIODevice::WriteOnly);
    for (qint64 count = 1, total = 0; written && count > 0; total += count) {
        count = entry ? zip_fread(entry.get(), block.data(), block_size) : -1;
        if (count < 0 || total + count > size)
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

std::optional<QByteArray> read_zip_entry(const QString& archive, const QString& name) {
    const Archive opened = open_archive(archive, ZIP_RDONLY);
    const zip_int64_t index = zip_name_locate(opened.get(), name.toUtf8(), ZIP_FL_NOCASE | ZIP_FL_NODIR);
    if (index < 0)
        return std::nullopt;
    // What it is read for is a few lines; anything larger is not that entry.
    constexpr qint64 largest = 1 << 20;
    const qint64 size = declared_size(opened.get(), zip_uint64_t(index), archive, name);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(opened.get(), index, 0), zip_fclose);
    if (size > largest)
        throw FileError(archive, "položka " + name + " je poškozena");
    QByteArray bytes(size, Qt::Uninitialized);
    const zip_int64_t read = entry ? zip_fread(entry.get(), bytes.data(), zip_uint64_t(size)) : -1;
    if (read != size)
        throw FileError(archive, "položka " + name + " je poškozena");
    // libzip compares the checksum only once the entry is read past its end, and tells a failure only to the read
    // after the one that reached the end.
    char beyond = 0;
    if (zip_fread(entry.get(), &beyond, 1) != 0)
        throw FileError(archive, "položka " + name + " je poškozena: nesouhlasí její kontrolní součet");
    return bytes;
}

void check_zip(const QString& archive) {
    const Archive opened = open_archive(archive, ZIP_RDONLY);
    QByteArray block(block_size, Qt::Uninitialized);
    for (zip_int64_t index = 0; index < zip_get_num_entries(opened.get(), 0); ++index) {
        const QString name = entry_name(opened.get(), zip_uint64_t(index), archive);
        const qint64 size = declared_size(opened.get(), zip_uint64_t(index), archive, name);
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
            zip_fopen_index(opened.get(), zip_uint64_t(index), 0), zip_fclose);
        qint64 total = 0;
        zip_int64_t read = entry ? 0 : -1;
        while (entry && (read = zip_fread(entry.get(), block.data(), zip_uint64_t(block.size()))) > 0 && total <= size)
            total += read;
        if (read < 0 || total != size)
            throw FileError(archive, "položka " + name + " je poškozena");
    }
}

QStringList extract_zip(const QString& archive, const QString& folder, const ZipWatcher& watch,
                        const UnpackLimits& limits) {
    const Archive opened = open_archive(archive, ZIP_RDONLY);
    QStringList names;
    std::vector<qint64> sizes;
    qint64 total = 0;
    for (zip_int64_t index = 0; index < zip_get_num_entries(opened.get(), 0); ++index) {
        names << entry_name(opened.get(), zip_uint64_t(index), archive).replace(u'\\', u'/').trimmed();
        if (leads_outside(names.last()))
            throw FileError(archive, "položka " + names.last() + " vede mimo cílovou složku");
        if (is_link(opened.get(), zip_uint64_t(index)))
            throw FileError(archive, "položka " + names.last() + " je odkaz");
        sizes.push_back(declared_size(opened.get(), zip_uint64_t(index), archive, names.last()));
        total = std::min(total + sizes.back(), std::numeric_limits<qint64>::max() / 2);
    }
    check_sizes(archive, total, folder, limits);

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
        unpack(opened.get(), archive, index, sizes[size_t(index)], root + u'/' + name);
        if (is_new)
            files << name;
    }
    return files;
}

}
