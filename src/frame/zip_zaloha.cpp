/*
 * Packs a data folder into an archive and puts an archive back in its place. Packing goes through
 * a temporary folder: the files are copied there while the data folder is at rest, then zipped
 * from the copies. Unpacking goes through a staging folder, from which the files are moved in at
 * the end. Errors thrown on either path are caught in the two public methods and shown there.
 */
#include "frame/zip_zaloha.h"

#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/system/zip.h"
#include "platform/xbase/folder_at_rest.h"
#include "platform/xbase/folder_replacement.h"

#include <QTemporaryDir>

namespace vorn {
namespace {

constexpr const char* masks[] = {"*.DBF", "*.FPT", "*.CDX", "*.IDX", "*.DBC", "*.DC*", "*.CF*", "*.INI", "*.FR*"};
constexpr int whole = 100;

void require_valid(const QTemporaryDir& scratch, const QString& place) {
    if (!scratch.isValid())
        throw FileError(place, "nelze zapsat (" + scratch.errorString() + ")");
}

/// Copying is much faster than packing, so the other stations wait only for this.
QStringList copy_at_rest(const Station& station, const QString& folder, const QTemporaryDir& scratch) {
    const Paths& paths = station.paths();
    // Held until the function returns, so the listing and the copying see the same state of the
    // folder.
    const FolderAtRest rest(folder, {station.name(), "zálohuje"});
    QStringList files;
    for (const char* mask : masks)
        files += paths.files(folder, mask);
    // `QFile::copy` does not overwrite, so a path listed twice would fail at its second copy.
    files.removeDuplicates();
    files.removeIf(is_engine_file);

    QStringList copies;
    for (const QString& path : files) {
        copies << scratch.filePath(file_name(path));
        if (QFile file(path); !file.copy(copies.last()))
            throw FileError(path, "nelze zkopírovat (" + file.errorString() + ")");
    }
    return copies;
}

}

ZipZaloha::ZipZaloha(Kh& kh, const QString& cesta_data, const QString& nazev_souboru)
    : kh_(kh), cesta_data_(kh.paths().resolve(cesta_data)), nazev_souboru_(kh.paths().resolve(nazev_souboru)) {}

bool ZipZaloha::vytvor_zalohu() const {
    try {
        pack();
        return true;
    } catch (const Error& fault) {
        return kh_.refuse("Nepodařilo se vytvořit soubor " + nazev_souboru_ + ".\nZáloha dat nebude provedena.\n\n" +
                              fault.message(),
                          "Uložení dat do zálohy");
    }
}

void ZipZaloha::pack() const {
    if (!kh_.paths().folder_exists(cesta_data_))
        throw FileError(cesta_data_, "složka neexistuje");
    const auto progress = kh_.prompts().progress("Zálohování dat", whole);
    // Must outlive `write_zip`, which reads the copies; its destructor deletes them, also after an
    // exception.
    const QTemporaryDir scratch;
    require_valid(scratch, QDir::tempPath());
    write_zip(nazev_souboru_, copy_at_rest(kh_.station(), cesta_data_, scratch) + added_,
              [&](int percent, const QString& entry) {
                  progress->set_text(percent == whole
                                         ? "Dokončení ... "
                                         : "Zálohování dat - soubory typu *." + file_extension(entry).toUpper());
                  progress->advance(percent);
              });
}

bool ZipZaloha::obnov_ze_zalohy() const {
    const QString title = "Obnovení ze zálohy";
    try {
        unpack();
    } catch (const Error& fault) {
        kh_.warn("Data nebyla obnovena ze zálohy !!!\n\n" + fault.message(), title);
        return false;
    }
    kh_.inform("Rozbalení dat bylo dokončeno.", title);
    return true;
}

void ZipZaloha::unpack() const {
    const auto progress = kh_.prompts().progress("Rozbalení dat ze zálohy", whole);
    // Inside the folder, so that a rename is all that puts a file in place.
    FolderReplacement replacement(kh_.paths().make_folder(cesta_data_), {kh_.station().name(), "obnovuje ze zálohy"});
    // The whole archive is extracted before a table is closed, so a damaged one fails while the
    // station still works with its old files.
    QStringList names = extract_zip(nazev_souboru_, replacement.staging(), [&](int percent, const QString& entry) {
        progress->set_text("Rozbaluji soubor: " + entry);
        progress->advance(percent);
    });
    names.removeIf(is_engine_file);
    // The tables must let go of their files before the commit replaces them.
    kh_.station().database().close_all();
    replacement.commit(names);
}

}
