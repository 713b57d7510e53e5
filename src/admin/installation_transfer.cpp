/*
 * Moves a firm's data between installations as two files on an FTP server, an archive and a short
 * text describing it. Sending refuses while other stations are logged in, closes the tables, packs
 * the data folder with the description inside and uploads both files. Fetching shows the
 * description to the user, downloads the archive, compares the two and unpacks into the import
 * folder, whose path it returns for the merge. Both directions take their settings from the firm's
 * DODN table and give up at the first step that fails.
 */
#include "admin/installation_transfer.h"

#include "admin/backup.h"
#include "admin/ftp.h"
#include "admin/shared_record.h"
#include "admin/transfer_sender.h"
#include "dictionary/dane_id.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/drudokl.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/operace.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/uctyb.h"
#include "dictionary/zapoc_fa.h"
#include "dictionary/zapocty.h"
#include "frame/error_log.h"
#include "frame/kh.h"
#include "frame/stations_registry.h"
#include "frame/zip_zaloha.h"
#include "platform/base/code_page.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/picture.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"
#include "platform/system/zip.h"

#include <set>
#include <unordered_map>

namespace vorn {
namespace {

constexpr const char* restore_title = "Obnovení ze zálohy";

/// The firm's FTP settings, with the server folder ending in "/" unless it is empty.
struct TransferSettings {
    bool allowed = false;
    FtpAccount account;
    QString server_folder;
    QString import_folder;
};

// Opens the table read-only under an alias of its own and closes it again, so the settings are
// plain copies that outlast it. Nothing is returned just when the table cannot be opened; a table
// without rows gives the values of a blank row.
std::optional<TransferSettings> read_settings(Kh& kh) {
    OpenMode mode;
    mode.read_only = true;
    Table* dodn = kh.use("DODN_FTP", kh.station().path_of(DODN::table), mode);
    if (!dodn)
        return std::nullopt;
    const Row row = dodn->first().value_or(dodn->blank());
    TransferSettings settings;
    settings.allowed = row[DODN::FTP_ANO];
    settings.account = {row[DODN::FTP_SRV].trimmed(), row[DODN::FTP_USR].trimmed(),
                        kh.station().secrets().reveal(row[DODN::FTP_PSW].trimmed())};
    settings.server_folder = row[DODN::FTP_FLD].trimmed();
    // "data" becomes "data/", while an empty folder stays empty: a lone "/" would mean the
    // server's root instead of the login folder.
    if (!settings.server_folder.isEmpty() && !settings.server_folder.endsWith('/'))
        settings.server_folder += '/';
    settings.import_folder = row[DODN::IMP_FLD].trimmed();
    kh.session().close("DODN_FTP");
    return settings;
}

QString listed(const QStringList& stations) {
    QString list;
    for (const QString& station : stations)
        list += station + u'\n';
    return list;
}

/// The other stations that are logged in refuse the export; this station's own entry is blanked.
bool passes_stations_check(Kh& kh) {
    if (const QStringList others = other_stations(kh); !others.isEmpty())
        return kh.refuse("Nelze provést zálohu. Jsou přihlášení další uživatelé:\n\n" + listed(others));
    // A firm without the registry table has no entries to blank, so the check passes.
    if (!kh.session().exists(STANICE::table))
        return true;
    Table& registry = kh.table(STANICE::table);
    Transaction transaction(kh.session());
    for (Row& entry : registry.rows())
        if (!entry[STANICE::STANICE].isEmpty())
            registry.update(entry.set(STANICE::STANICE, QString()));
    transaction.commit();
    return true;
}

// The first line names the archive and is the same in each package; the second holds the date and
// time that tell packages apart. is_described_archive relies on this split into lines.
QString description_of(const DateTime& now) {
    return QString("Soubor: ") + transfer_archive + "\r\nZáloha ze dne " + now.date().to_text() +
           " čas: " + now.time_text() + '.';
}

/// Whether the archive is whole and, when it holds its description, the one that the description fetched with it
/// names: an archive whose sending failed leaves an older one on the server beside the new description. A refusal is
/// told.
bool is_described_archive(Kh& kh, const QString& archive, const QString& description) {
    const QString not_restored = "Chyba při obnovení ze zálohy - data nebyla obnovena !\n";
    const QString send_again = "\nPožádejte pobočku, ať data odešle znovu.";
    // Stays empty when the archive holds no description. Such an archive is accepted on its
    // wholeness alone, as there is nothing to compare.
    std::optional<QByteArray> packed;
    try {
        packed = read_zip_entry(kh.paths().resolve(archive), transfer_description);
        // Reading one entry says nothing about the others, so the whole archive is checked as
        // well. Either call may throw, and both end in the same refusal.
        check_zip(kh.paths().resolve(archive));
    } catch (const FileError& error) {
        kh.stop(not_restored + error.message() + "\nArchiv " + transfer_archive +
                    " je neúplný nebo poškozený, zřejmě se neodeslal celý nebo se cestou poškodil." + send_again,
                restore_title);
        return false;
    }
    // The bytes are compared undecoded. odeslat packs the very file that it uploads, so a matching
    // pair is identical.
    const QByteArray described = read_file(description);
    if (!packed || *packed == described)
        return true;
    // Skips the first line, which is equal in both, and leaves the line with the date and time for
    // the message.
    const auto made = [](const QByteArray& text) { return decode(text).section('\n', 1).trimmed(); };
    kh.stop(not_restored + "Archiv " + transfer_archive + " není ten, o kterém mluví jeho popis: popis uvádí \"" +
                made(described) + "\", archiv je z dřívější zálohy \"" + made(*packed) +
                "\". Nový archiv se zřejmě neodeslal celý." + send_again,
            restore_title);
    return false;
}

}

bool other_windows_refused(Kh& kh, const QString& own_name) {
    // Where no list of windows is plugged in, nothing can be found open and the work goes on.
    const auto* windows = kh.plugged<OpenWindows>();
    if (!windows)
        return false;
    for (const OpenWindows::Window& window : windows->open_windows())
        if (window.name != own_name)
            return !kh.refuse("Nejdříve zavřete všechna ostatní okna aplikace.");
    return false;
}

// The settings and the station check come first, so a refusal there leaves the tables open and no
// package behind. From the closing of the tables on, a failure ends the sending, but what was
// closed or written stays so.
bool odeslat(Kh& kh) {
    const auto settings = read_settings(kh);
    if (!settings)
        return kh.refuse("Odeslání skončilo s chybou - nepodařilo se otevřít soubor DODN.DBF.");
    if (!settings->allowed)
        return kh.refuse("Není povoleno odesílání dat na FPT.");
    if (!passes_stations_check(kh))
        return false;

    const QString local = kh.paths().resolve(made_or_start_folder(kh, "zaloha_aut"));
    const QString description = Paths::join_path(local, transfer_description);
    const QString sender = Paths::join_path(local, transfer_sender);
    // The data folder is packed as files on disk, so the tables are closed first. Table references
    // obtained earlier must not be used below this line.
    kh.station().database().close_all();
    // The archive holds its description too, so that the head office can tell it from an older one, and the
    // installation and unit that made it, by which the head office tells this branch from another.
    write_file(description, encode(description_of(kh.now())));
    try {
        write_file(sender, sender_text(this_sender(kh)));
        record_backup(kh);
    } catch (const FileError& error) {
        return kh.refuse("Chyba při komprimaci - záloha nebyla vytvořena !\n" + error.message());
    }
    ZipZaloha archive(kh, kh.folders().cesta_data, Paths::join_path(local, "VORN_ZAL.ZIP"));
    // Both files are written to the backup folder, not to the data folder being packed, so they
    // have to be added by name.
    archive.add_file(description);
    archive.add_file(sender);
    if (!archive.vytvor_zalohu())
        return kh.refuse("Chyba při komprimaci - záloha nebyla vytvořena !");

    kh.notice("Odesílám zálohu přes FTP.");
    Ftp ftp(kh, settings->account);
    if (!ftp.otevri_ftp())
        return false;
    ftp.xx_zdrojovy_adresar = local;
    ftp.xx_cilovy_adresar = settings->server_folder;
    // The description goes up before the archive. If the second upload fails, the server is left
    // with a new description beside an old archive or none, the case that is_described_archive
    // recognises by comparing the two.
    if (!ftp.soubor_na_ftp(transfer_description))
        return kh.refuse(ftp.with_cause("Odeslání skončilo s chybou - nepodařilo se odeslat soubor VORN_ZAL.TXT."));
    if (!ftp.soubor_na_ftp(transfer_archive))
        return kh.refuse(ftp.with_cause("Odeslání skončilo s chybou - nepodařilo se odeslat soubor VORN_ZAL.ZIP."));
    // Closed after the last with_cause, which needs the client for its error.
    ftp.zavri_ftp();
    kh.prompts().message("Data byla odeslána.", {}, Icon::None);
    return true;
}

// Nothing is unpacked until the user has agreed and the archive has passed its checks, so a
// refusal up to that point leaves the import folder untouched. A returned folder means that all
// steps succeeded.
std::optional<QString> stahnout(Kh& kh) {
    const auto settings = read_settings(kh);
    if (!settings)
        return std::nullopt;
    if (!settings->allowed)
        return kh.refuse("Stahování zálohy z internetu není povoleno.\nPovolte je v NASTAVENÍ - Informace o firmě, na "
                         "stránce Cesty volbou \"Odesílat a stahovat zálohu dat přes FTP (pobočka – centrála)\"."),
               std::nullopt;
    // The comma runs the refusal for its message, drops its result and returns an empty optional.
    // The other refusals below use the same form.
    if (settings->import_folder.isEmpty())
        return kh.refuse("Zadejte složku pro rozbalení zálohy!"), std::nullopt;
    const QString import_folder = kh.paths().resolve(settings->import_folder);
    // Unpacking replaces every file of the same name, so it never goes into a firm's data.
    if (kh.paths().is_same(Paths::join_path(import_folder, {}), Paths::join_path(kh.folders().cesta_data, {})))
        return kh.refuse("Složka pro rozbalení zálohy nesmí být složkou dat firmy."), std::nullopt;
    // Downloads go to a folder of their own, apart from the import folder, so an archive that
    // turns out damaged has not touched what was unpacked earlier.
    QString downloads;
    try {
        downloads = kh.paths().make_folder("IMP_ZIP");
    } catch (const FileError& error) {
        return kh.refuse("Nepodařilo se vytvožit složku IMP_ZIP.\n" + error.message()), std::nullopt;
    }

    kh.notice("Stahuji zálohu dat z FTP.");
    Ftp ftp(kh, settings->account);
    if (!ftp.otevri_ftp())
        return std::nullopt;
    ftp.xx_cilovy_adresar = downloads;
    // The package stays on the server, so it can be fetched again after the user declines it or a
    // later step fails.
    ftp.xx_smaz_po_kopirovani = false;
    if (!settings->server_folder.isEmpty())
        ftp.zmena_ftp_adresare(settings->server_folder); // Else the login folder stays current.
    // Becomes true in one place, by a successful download of the archive. When the user answers
    // no, the condition ends before the download and no error is shown; the function then leaves
    // through the test of this flag.
    bool fetched = false;
    const QString description = Paths::join_path(downloads, transfer_description);
    if (!ftp.soubor_z_ftp(transfer_description))
        kh.stop(ftp.with_cause("Nestáhl se soubor VORN_ZAL.TXT."));
    else if (!kh.paths().file_exists(description))
        kh.stop("Nestáhl se soubor VORN_ZAL.TXT - není na disku.");
    else if (kh.ask(decode(read_file(description)) + "\n\nNahrát data z této zálohy ?") &&
             !(fetched = ftp.soubor_z_ftp(transfer_archive)))
        kh.stop(ftp.with_cause("Nestáhl se soubor VORN_ZAL.ZIP"));
    ftp.zavri_ftp();
    if (!fetched)
        return std::nullopt;

    const QString archive = Paths::join_path(downloads, transfer_archive);
    if (!kh.paths().file_exists(archive))
        return kh.stop("Soubor:\n" + archive + "\nnebyl na disku nalezen. Zálohu nelze obnovit.", restore_title),
               std::nullopt;
    // Has to come before the unpacking, which overwrites files in the import folder.
    if (!is_described_archive(kh, archive, description))
        return std::nullopt;
    // A package of an older program names no sender, and must not be taken for the one that sent the last package.
    try {
        remove_file(Paths::join_path(import_folder, transfer_sender));
    } catch (const FileError& error) {
        return kh.stop("Chyba při obnovení ze zálohy - data nebyla obnovena !\n" + error.message(), restore_title),
               std::nullopt;
    }
    if (!ZipZaloha(kh, import_folder, archive).obnov_ze_zalohy())
        return kh.stop("Chyba při obnovení ze zálohy - data nebyla obnovena !", restore_title), std::nullopt;
    // Counts as part of the restoring: if it fails, no folder is returned and FmImpVse starts no
    // merge, although the files are already unpacked.
    try {
        forget_records(kh, import_folder, archive);
    } catch (const FileError& error) {
        return kh.stop("Chyba při obnovení ze zálohy - data nebyla obnovena !\n" + error.message(), restore_title),
               std::nullopt;
    }
    return import_folder;
}

}
