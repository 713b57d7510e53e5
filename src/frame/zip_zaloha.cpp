#include "frame/zip_zaloha.h"

#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/system/zip.h"
#include "platform/xbase/folder_at_rest.h"

#include <QTemporaryDir>

#include <unistd.h>

namespace vorn {
namespace {

constexpr const char* masks[] = {"*.DBF", "*.FPT", "*.CDX", "*.IDX", "*.DBC", "*.DC*", "*.CF*", "*.INI", "*.FR*"};
constexpr int whole = 100;

void require_valid(const QTemporaryDir& scratch, const QString& place) {
    if (!scratch.isValid())
        throw FileError(place, "nelze zapsat (" + scratch.errorString() + ")");
}

/// Copying is much faster than packing, so the other stations wait only for this.
QStringList copy_at_rest(const Paths& paths, const QString& folder, const QTemporaryDir& scratch) {
    const FolderAtRest rest(folder);
    QStringList files;
    for (const char* mask : masks)
        files += paths.files(folder, mask);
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

/// Renames the new files into place, and the old ones back when one of them fails.
void swap_in(const QStringList& names, const Paths& unpacked, const Paths& folder, const QTemporaryDir& scratch) {
    const FolderAtRest rest(folder.start_folder());
    std::vector<std::pair<QString, QString>> replaced;
    try {
        for (const QString& name : names) {
            folder.make_folder(folder_of(name));
            const QString target = folder.resolve(name);
            const QString kept = QFile::exists(target) ? scratch.filePath(QString::number(replaced.size())) : QString();
            if (!kept.isEmpty()) {
                if (link(QFile::encodeName(target), QFile::encodeName(kept)) != 0)
                    copy_file(target, kept);
                QFile::setPermissions(unpacked.resolve(name), QFile::permissions(target));
            }
            move_file(unpacked.resolve(name), target);
            replaced.emplace_back(target, kept);
        }
    } catch (const Error&) {
        for (const auto& [target, kept] : replaced)
            kept.isEmpty() ? remove_file(target) : move_file(kept, target);
        throw;
    }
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
    const QTemporaryDir scratch;
    require_valid(scratch, QDir::tempPath());
    write_zip(nazev_souboru_, copy_at_rest(kh_.paths(), cesta_data_, scratch), [&](int percent, const QString& entry) {
        progress->set_text(percent == whole ? "Dokončení ... "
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
    const QTemporaryDir scratch(kh_.paths().make_folder(cesta_data_) + "/OBNOVA");
    require_valid(scratch, cesta_data_);
    const Paths unpacked(scratch.filePath("new"));
    QStringList names = extract_zip(nazev_souboru_, unpacked.start_folder(), [&](int percent, const QString& entry) {
        progress->set_text("Rozbaluji soubor: " + entry);
        progress->advance(percent);
    });
    names.removeIf(is_engine_file);
    kh_.station().database().close_all();
    swap_in(names, unpacked, Paths(cesta_data_), scratch);
}

}
