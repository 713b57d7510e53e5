#pragma once

#include <QStringList>

#include <functional>
#include <optional>

/// ZIP archives, by resolved paths. Every failure throws a FileError.
namespace vorn {

/// Told how far the work is, from 0 to 100, and which entry is in hand.
using ZipWatcher = std::function<void(int percent, const QString& entry)>;

/// Packs the files under their bare names, at the highest level. An old archive is replaced only by a complete one.
void write_zip(const QString& archive, const QStringList& files, const ZipWatcher& watch = {});

/// How much an archive may unpack to. The sizes that its entries declare are weighed before anything is written, and
/// no entry is unpacked beyond its declared size.
struct UnpackLimits {
    /// Far above the tables of any firm, each of which the format keeps below 2 GB.
    qint64 largest_total = qint64{16} << 30;
    /// Beyond this much, the whole may be at most `greatest_ratio` times the archive; tables of real books pack to a
    /// small fraction of that, a file made to fill the disk packs to a thousandth.
    qint64 small_total = qint64{256} << 20;
    qint64 greatest_ratio = 200;
    /// What must stay free in the folder once all is unpacked.
    qint64 reserve = qint64{64} << 20;
    /// The bytes free in a folder; the file system's count when not given.
    std::function<qint64(const QString& folder)> free_space;
};

/// The contents of the entry of that name, letter case aside, checked by its checksum; none when the archive has no
/// such entry. A file that is no whole archive throws, as an archive cut on its way does.
std::optional<QByteArray> read_zip_entry(const QString& archive, const QString& name);

/// Reads every entry through, checking its checksum: an archive whose bytes were changed on its way throws, naming the
/// entry.
void check_zip(const QString& archive);

/// Unpacks every file into the folder, checking its checksum, and returns the names. Names that differ only in letter
/// case are one file, spelled as first met; the folder should be new. An archive with a name that leads out of the
/// folder, or that is a link, or whose sizes exceed the limits, is refused before anything is written. After any other
/// failure some files may have been written.
QStringList extract_zip(const QString& archive, const QString& folder, const ZipWatcher& watch = {},
                        const UnpackLimits& limits = {});

}
