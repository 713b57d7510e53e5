/*
 * Creates a new installation in three stages: a complete draft in a temporary folder, a rename to
 * the prepared folder, and a move of its contents into the start folder. The rename is the
 * dividing step: a failure before it leaves the start folder without any part of an installation,
 * while a failure after it leaves the prepared folder, from which the next start goes on. Moving
 * and laying tables both skip what exists, so repeating them does no harm.
 */
#include "frame/first_start.h"

#include "dictionary/prg_nast.h"
#include "dictionary/uzivatel.h"
#include "frame/installation_settings.h"
#include "frame/kh.h"
#include "frame/new_unit.h"
#include "frame/start_up.h"
#include "frame/structure_repair.h"
#include "frame/text_table.h"
#include "frame/user_rights.h"
#include "platform/base/error.h"

#include <QDir>
#include <QTemporaryDir>

namespace vorn {
namespace {

/// The installation is built aside and gets this name once it is complete. From then on any start finishes moving it
/// in.
constexpr const char* prepared_folder = "NOVA_INSTALACE";

// One of the three is enough, so a start folder with only part of an installation counts as
// holding one. The default folder names are tested, as no settings have been read yet.
bool holds_installation(const Paths& paths) {
    const Folders usual;
    return paths.folder_exists(usual.ccfnas) || paths.folder_exists(usual.ccfcis) || paths.file_exists(folders_file);
}

void write_missing_tables(const Paths& paths, const QString& source, const QString& folder) {
    for (const QFileInfo& file : QDir(source).entryInfoList({"*.tsv"}))
        if (const QString table = paths.resolve(folder, file.baseName() + ".DBF"); !QFileInfo::exists(table))
            create_table(table, *read_text_table(file.filePath()));
}

void write_settings(Kh& kh) {
    kh.save_only_row(PRG_NAST::table, kh.only_row(PRG_NAST::table)
                                          .set(PRG_NAST::VERZE, kh_verze)
                                          .set(PRG_NAST::AKTUAL, int(UpdateInterval::Never))
                                          .set(PRG_NAST::EML_CHYBY, false));
    // User 1 gets the right to everything besides the administrator flag.
    Security rights;
    rights.set(Right::Everything, Access::Allowed);
    Table& users = kh.table(UZIVATEL::table);
    users.append(
        users.blank().set(UZIVATEL::JM_CISLO, 1).set(UZIVATEL::ADMIN, true).set(UZIVATEL::VORN, rights_memo(rights)));

    kh.station().settings.icfmul = true;
    save_settings(kh.station());
}

bool build_installation(Station& station) {
    Kh kh(station);
    const Folders& folders = station.folders;
    // The folders come first, because the shipped tables are then written into two of them.
    for (const QString& folder : {folders.ccfnas, folders.ccfdef, folders.ccfcis, folders.ccfexp, folders.ccfimp,
                                  folders.ccfzal, folders.ccfrep, QString(Folders::scratch)})
        kh.paths().make_folder(folder);
    write_shipped_tables(kh.paths(), folders);

    // The settings rows are written only after the structure pass has reported nothing; otherwise
    // the whole draft is given up.
    if (!repair_settings(kh, RepairPass::Structures).isEmpty())
        return false;
    write_settings(kh);
    return create_unit(kh, NewUnit::for_year(kh.today().year(), "Moje firma", folders.ccfcis.chopped(1)));
}

/// Moves what `source` holds into `target`, where whatever exists already stays as it is.
void move_contents(const Paths& paths, const QString& source, const QString& target) {
    for (const QFileInfo& entry : QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString destination = paths.resolve(target, entry.fileName());
        // A missing folder moves whole in one rename. An existing one is merged below: if it has A
        // and the source has A and B, only B is moved and A stays.
        if (!QFileInfo::exists(destination) && QDir().rename(entry.filePath(), destination))
            continue;
        // After a failed rename the target is looked for again, since another start may have moved
        // the same entry meanwhile. Only a target that is still missing is an error.
        if (!QFileInfo::exists(destination))
            throw FileError(destination, "nelze vytvořit");
        if (entry.isDir())
            move_contents(paths, entry.filePath(), destination);
    }
}

}

void write_shipped_tables(const Paths& paths, const Folders& folders) {
    write_missing_tables(paths, ":/data/template", folders.ccfdef);
    write_missing_tables(paths, ":/data/rep", folders.ccfrep);
}

void first_start(Station& station) {
    const Paths& paths = station.paths();
    const QString prepared = paths.resolve(prepared_folder);
    // A prepared folder is tested before the installation is. A half-finished move already looks
    // like an installation, and the other order would stop it from ever being completed.
    if (!paths.folder_exists(prepared)) {
        if (holds_installation(paths))
            return;
        // The draft lies beside the prepared folder, so the rename stays within one parent folder.
        // Its random ending keeps simultaneous starts apart, and the object deletes the draft on
        // every failure.
        const QTemporaryDir draft(prepared + "-XXXXXX");
        if (!draft.isValid())
            throw FileError(prepared, draft.errorString());
        // The builder lives only as long as this statement, so it is gone before the folder it
        // works in is renamed.
        if (Station builder(draft.path(), station.prompts(), station.clock(), station.name());
            !build_installation(builder))
            throw Error("Novou instalaci se nepodařilo vytvořit.");
        // When another start was quicker, its prepared folder serves as well and this draft is
        // dropped.
        if (!QDir().rename(draft.path(), prepared) && !paths.folder_exists(prepared))
            throw FileError(prepared, "nelze vytvořit");
    }
    move_contents(paths, prepared, paths.start_folder());
    // Reached only after a move without an exception; what remains here are entries whose targets
    // already existed.
    QDir(prepared).removeRecursively();
}

}
