#include "admin/remote_support.h"

#include "admin/ftp.h"
#include "frame/kh.h"
#include "platform/base/files.h"
#include "platform/base/secrets.h"
#include "platform/system/programs.h"

#include <QCryptographicHash>

namespace vorn {
namespace {

constexpr const char* program_file = "teamviewerqs_cs.exe";
constexpr const char* server_folder = "dalkw9";
constexpr const char* title = "Upozornění ...";

/// The maker's programs share one copy when they are installed under his folder.
QString local_folder(const Paths& paths) {
    const QString makers_folder = "TARVENIX";
    if (paths.start_folder().contains(makers_folder, Qt::CaseInsensitive) && paths.folder_exists('/' + makers_folder))
        if (const QString shared = paths.resolve('/' + makers_folder, "team_viewer"); QDir().mkpath(shared))
            return shared;
    return paths.make_folder(Folders::scratch);
}

void download(Kh& kh, const QString& folder) {
    const ProgramSettings& settings = kh.settings();
    Ftp ftp(kh,
            {settings.support_host, settings.support_user, kh.station().secrets().reveal(settings.support_password)});
    ftp.xx_cilovy_adresar = folder;
    if (ftp.otevri_ftp() && ftp.zmena_ftp_adresare(server_folder))
        ftp.soubor_z_ftp(program_file, "Probíhá stažení programu pro vzdálenou správu z internetu ...");
}

/// A file that is not the expected one is deleted.
bool is_accepted(const Kh& kh, const QString& path) {
    if (kh.paths().file_exists(path) && QCryptographicHash::hash(read_file(path), QCryptographicHash::Sha256).toHex() ==
                                            kh.settings().support_sha256.trimmed().toLower())
        return true;
    remove_file(path);
    return false;
}

}

void stahni_tv(Kh& kh) {
    const QString folder = local_folder(kh.paths());
    const QString path = kh.paths().resolve(folder, program_file);
    if (!kh.paths().file_exists(path))
        download(kh, folder);

    if (is_accepted(kh, path))
        kh.inform("Nyní bude spuštěn program pro povolení vzdálené správy."
                  "V případě dotazu na povolení provedení změn ve Vašem počítače odpovězte kladně.",
                  title);
    // Checked again, since the box may have been open for long and the folder is shared.
    if (!is_accepted(kh, path))
        return kh.warn("Program pro povolení vzdálené správy počítače se nepodařilo stáhnout z internetu.", title);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup);
    if (!start_program({path, {}, kh.paths().start_folder()}) && !open_document(path))
        kh.warn("Program " + path + " se nepodařilo spustit.", title);
}

}
