/*
 * Packs the firm's data folder into a ZIP archive and unpacks it again, by dialog or without one.
 * BackupNaming takes folder, name and prefix from the DOD settings, and nacti_zalohy lists the
 * archives found there. Both ways of backing up check for other stations, close the tables, record
 * the backup and then pack. Restoring unpacks first, then adjusts the records tied to the archive,
 * and finally opens the firm anew or asks for a repair of its structures. Failures end in a
 * message and a result, and caught file errors are logged.
 */
#include "admin/backup.h"

#include "admin/shared_record.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/soubory.h"
#include "frame/error_log.h"
#include "frame/firm_values.h"
#include "frame/kh.h"
#include "frame/stations_registry.h"
#include "frame/zip_zaloha.h"
#include "platform/base/error.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

constexpr const char* restore_title = "Obnovení ze zálohy";
constexpr const char* usual_name = "ZAL_VORN";
constexpr std::size_t most_listed = 25;

// Hour and minute are padded to two digits, so 9:07 ends in "_0907" and names of one day sort by
// time.
QString time_suffix(const DateTime& now) {
    return '_' + now.date().to_digits() + '_' + zero_padded(now.hour(), 2) + zero_padded(now.minute(), 2);
}

/// Each station on a line of its own, the last one too.
QString listed(const QStringList& stations) {
    QString list;
    for (const QString& station : stations)
        list += station + u'\n';
    return list;
}

/// With several firms the others may be working on another one, so the user may go on.
bool passes_stations_check(Kh& kh, const QString& question, const QString& refusal, const QString& title) {
    // Alone, the station passes at once. With a single firm there is no question, only the refusal
    // with the list of stations; with several firms, answering no leads to that same refusal.
    const QStringList others = other_stations(kh);
    return others.isEmpty() || (kh.settings().icfmul && kh.ask("Jsou přihlášení další uživatelé. " + question)) ||
           kh.refuse(refusal + " Jsou přihlášení další uživatelé:\n\n" + listed(others), title);
}

/// What the backup holds is recorded before it is packed; a failure is logged and fails the backup.
bool recorded(Kh& kh) {
    try {
        record_backup(kh);
        return true;
    } catch (const FileError& error) {
        kh.chyba(error_code(error), error.message(), backup_caption, false);
        return false;
    }
}

bool has_older_structures(Kh& kh) {
    if (!kh.use(DOD::table))
        return false;
    const Row dod = kh.only_row(DOD::table);
    // Tables without the version field count as older. That test must come first, since the field
    // cannot be read where it is missing.
    return !dod.has_field(DOD::VER_STRU) || dod[DOD::VER_STRU] < verze_struktur;
}

}

QString made_or_start_folder(Kh& kh, const QString& folder) {
    try {
        return kh.paths().make_folder(folder);
    } catch (const FileError& error) {
        kh.chyba(error_code(error), error.message(), backup_caption, false);
        return kh.paths().start_folder();
    }
}

BackupNaming BackupNaming::of_firm(Kh& kh, bool even_number_zero) {
    using namespace DOD;
    BackupNaming naming;
    // Without the settings table the folder stays "ZAL" and the prefix empty, so a backup is still
    // possible.
    if (!kh.use(table)) {
        naming.name = "ZALOHA" + time_suffix(kh.now());
        return naming;
    }
    // A backup matters most just before older tables are repaired.
    const Row dod = in_declared_layout(kh.only_row(table));
    // The name from the settings comes first, then the company number. With neither, the result is
    // "0" or empty, depending on `even_number_zero`.
    const QString own_name = !is_blank(dod[DZALSOUB]) ? dod[DZALSOUB].trimmed()
                             : dod[DICO] != 0         ? format(dod[DICO], company_number_picture)
                             : even_number_zero       ? QString("0")
                                                      : QString();
    // An empty own name gives "ZAL_VORN". The time is added only when the settings ask for it;
    // without it, each backup gets the same name.
    naming.name = (own_name.isEmpty() ? usual_name : own_name) + (dod[DZALCAS] ? time_suffix(kh.now()) : QString());
    if (!is_blank(dod[DZALDATA])) {
        naming.folder = dod[DZALDATA].trimmed();
        // The prefix leaves out the time, so that backups made at other times are found too.
        naming.prefix = safe_file_name(own_name);
    }
    return naming;
}

std::vector<BackupFile> nacti_zalohy(const Kh& kh, const QString& folder, const QString& prefix) {
    std::vector<BackupFile> backups;
    // An empty prefix fits every name, so in the shared folder the archives of all firms are
    // listed.
    for (const QString& path : kh.paths().files(folder, "*.zip"))
        if (file_name(path).startsWith(prefix, Qt::CaseInsensitive))
            backups.push_back({file_name(path), DateTime::from_qdatetime(QFileInfo(path).lastModified())});
    std::ranges::stable_sort(backups, std::greater(), &BackupFile::changed);
    // Cut only after sorting, so that the oldest drop out. The minimum keeps a short list from
    // growing: 30 archives become 25, while 3 stay 3.
    backups.resize(std::min(backups.size(), most_listed));
    return backups;
}

BackupOutcome back_up_firm(Kh& kh, const QString& folder, const QString& name) {
    if (!passes_stations_check(kh, "Přesto vytvořit zálohu?", "Nelze provést zálohu.", backup_caption))
        return BackupOutcome::Refused;
    // Closed before packing, so that the archive is made from files this station no longer holds
    // open.
    kh.station().database().close_all();

    const QString archive = kh.paths().resolve(made_or_start_folder(kh, folder),
                                               (is_blank(name) ? usual_name : safe_file_name(name)) + ".ZIP");
    if (kh.paths().file_exists(archive) && !kh.ask("Záložní soubor již existuje - přepsat ?", false, backup_caption)) {
        kh.stop("Záloha nebyla uložena.", backup_caption);
        return BackupOutcome::Refused;
    }
    // The order matters: the record must be in the data folder before it is packed, and when
    // recording fails, nothing is packed.
    if (!recorded(kh) || !ZipZaloha(kh, kh.folders().cesta_data, archive).vytvor_zalohu()) {
        kh.stop("Chyba při komprimaci - záloha nebyla vytvořena !", backup_caption);
        return BackupOutcome::Failed;
    }
    kh.inform("Záloha byla vytvořena. Byla uložena do souboru:\n" + kh.paths().shown_file(archive), backup_caption);
    return BackupOutcome::Done;
}

bool zaloha_aut(Kh& kh, bool lbokna) {
    constexpr const char* title = "Automatiká záloha";
    const auto* windows = kh.plugged<OpenWindows>();
    // Without the plugged-in window list there is nothing to check, and the backup goes on.
    if (!lbokna && windows && !windows->open_windows().empty())
        return kh.refuse("Nejprve uzavřete všechny okna aplikace !");
    if (const QStringList others = other_stations(kh); !others.isEmpty())
        return kh.refuse("Nelze provést zálohu. Jsou přihlášení další uživatelé:\n\n" + listed(others));

    // Taken before the tables are closed, because the naming opens the settings table itself.
    const BackupNaming naming = BackupNaming::of_firm(kh, true);
    kh.station().database().close_all();
    const QString archive =
        kh.paths().resolve(made_or_start_folder(kh, naming.folder), safe_file_name(naming.name) + ".ZIP");
    if (!recorded(kh) || !ZipZaloha(kh, kh.folders().cesta_data, archive).vytvor_zalohu())
        return kh.refuse("Chyba při komprimaci - záloha nebyla vytvořena !", title);
    kh.inform("Záloha byla vytvořena. Byla uložena do souboru:\n" + kh.paths().shown_file(archive), title);
    return true;
}

BackupOutcome restore_firm(Kh& kh, const QString& folder, const BackupFile& backup) {
    if (!passes_stations_check(kh, "Přesto obnovit data ze zálohy?", "Nelze provést obnovení ze zálohy.",
                               restore_title))
        return BackupOutcome::Refused;
    // The default answer passed is no, and up to here nothing in the data has been touched.
    if (!kh.ask("Záloha z " + backup.changed.to_text() + ".\n\nObnovit data z této zálohy?", false, restore_title)) {
        kh.stop("Data nebyla obnovena !", restore_title);
        return BackupOutcome::Refused;
    }
    const QString archive = Paths::join_path(folder, backup.name);
    if (!kh.paths().file_exists(archive)) {
        kh.stop("Soubor:\n" + archive + "\nnebyl na disku nalezen. Zálohu nelze obnovit.", restore_title);
        return BackupOutcome::Refused;
    }

    // From here on the data may have changed, so a failure is reported as Failed and no longer as
    // Refused.
    bool restored = ZipZaloha(kh, kh.folders().cesta_data, archive).obnov_ze_zalohy();
    try {
        if (restored)
            forget_records(kh, kh.folders().cesta_data, archive);
    } catch (const FileError& error) {
        kh.chyba(error_code(error), error.message());
        restored = false;
    }
    try {
        if (restored)
            draw_apart(kh);
    } catch (const FileError& error) {
        // The space drawn at random stays; the identities' record still keeps the two installations' documents apart.
        kh.chyba(error_code(error), error.message());
    }
    if (!restored)
        kh.stop("Chyba při obnovení ze zálohy - data nebyla obnovena !", restore_title);
    // Asked after a failed restore too, since the settings table then on disk decides what
    // follows. The check opens that table, hence the closing after it.
    const bool repair_due = has_older_structures(kh);
    kh.station().database().close_all();
    if (repair_due)
        kh.warn("Proveďte opravu struktur v nabídce SPRÁVA.", restore_title);
    else if (restored)
        open_firm(kh.station()); // The restored firm may have other rates, switches and periods.
    // Announced whatever the result, so that listeners do not go on with values from before the
    // attempt.
    kh.station().firm_changed.announce();
    return restored ? BackupOutcome::Done : BackupOutcome::Failed;
}

}
