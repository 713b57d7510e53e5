/*
 * Moves the folders and settings of an installation between the station and two files. Tables that
 * pair a stored name with a member pointer drive both loading and saving, so the two directions
 * cannot drift apart. The settings file is looked up through ccfnas, which load_folders may
 * change, so the folders have to be loaded before the settings. Loading settings can also write
 * them back, when it meets a support password that is not yet protected.
 */
#include "frame/installation_settings.h"

#include "frame/station.h"
#include "platform/base/error.h"
#include "platform/base/saved_variables.h"
#include "platform/base/secrets.h"

#include <QSettings>

namespace vorn {
namespace {

// A text folder added here is both read and written. The variant ccfcfi is a number, so it stays
// out of the table and is handled by its own lines.
constexpr std::pair<const char*, QString Folders::*> folder_variables[] = {
    {"ccfnas", &Folders::ccfnas}, {"ccfdef", &Folders::ccfdef}, {"ccfcis", &Folders::ccfcis},
    {"ccfexp", &Folders::ccfexp}, {"ccfimp", &Folders::ccfimp}, {"ccfexe", &Folders::ccfexe},
    {"ccfhlp", &Folders::ccfhlp}, {"ccfzal", &Folders::ccfzal}, {"ccfrep", &Folders::ccfrep},
};

constexpr std::pair<const char*, bool ProgramSettings::*> switches[] = {
    {"installation/icfmul", &ProgramSettings::icfmul},
    {"installation/icfstr", &ProgramSettings::icfstr},
};

// These are read as lists and joined again: a,b in the file comes back as "a, b", and a value
// without a comma is a list of one and stays as it is.
constexpr std::pair<const char*, QString ProgramSettings::*> texts[] = {
    {"maker/name", &ProgramSettings::maker},
    {"maker/phone", &ProgramSettings::maker_phone},
    {"maker/web", &ProgramSettings::maker_web},
    {"maker/email", &ProgramSettings::maker_email},
    {"remote_support/host", &ProgramSettings::support_host},
    {"remote_support/user", &ProgramSettings::support_user},
    {"remote_support/password", &ProgramSettings::support_password},
    {"remote_support/sha256", &ProgramSettings::support_sha256},
    {"vat_register/host", &ProgramSettings::vat_register_host},
    {"vat_register/test_host", &ProgramSettings::vat_register_test_host},
    {"vat_register/namespace_host", &ProgramSettings::vat_register_namespace_host},
    {"ares/host", &ProgramSettings::ares_host},
    {"ares/email", &ProgramSettings::ares_email},
};

// Uses ccfnas as it stands at the call, so settings saved after that folder changes go to the new
// place.
QString settings_path(const Station& station) {
    return station.paths().resolve(station.folders.ccfnas, settings_file);
}

}

void load_folders(Station& station) {
    const auto saved = SavedVariables::load(station.paths().resolve(folders_file));
    if (!saved)
        return;
    Folders& folders = station.folders;
    for (const auto& [name, member] : folder_variables)
        folders.*member = saved->get(name, folders.*member).to_text().trimmed();
    folders.ccfcfi = saved->get("ccfcfi", folders.ccfcfi).to_int();
}

void save_folders(const Station& station) {
    const Folders& folders = station.folders;
    SavedVariables saved;
    for (const auto& [name, member] : folder_variables)
        saved.set(name, folders.*member);
    // The ccfuzi path is derived from ccfnas at each save and is not read back by load_folders,
    // nor is ccfncc.
    saved.set("ccfuzi", Paths::join_path(folders.ccfnas, "UZIVATEL"))
        .set("ccfcfi", folders.ccfcfi)
        .set("ccfncc", false);
    saved.save(station.paths().resolve(folders_file));
}

void load_settings(Station& station) {
    const QSettings file(settings_path(station), QSettings::IniFormat);
    for (const auto& [key, member] : switches)
        station.settings.*member = file.value(key, station.settings.*member).toBool();
    // An unquoted comma, as between a name and a town, makes the value a list.
    for (const auto& [key, member] : texts)
        station.settings.*member = file.value(key, station.settings.*member).toStringList().join(", ");

    // The password is typed into the file in the clear, and stays so only until the next start.
    QString& password = station.settings.support_password;
    // A protected password must not be protected a second time, and with a file that cannot be
    // written the save below would throw out of the loading.
    if (!password.isEmpty() && !Secrets::is_protected(password) && file.isWritable()) {
        password = station.secrets().protect(password);
        // Writes every key of both tables, so those the file lacked now appear in it with their
        // present values.
        save_settings(station);
    }
}

void save_settings(const Station& station) {
    QSettings file(settings_path(station), QSettings::IniFormat);
    for (const auto& [key, member] : switches)
        file.setValue(key, station.settings.*member);
    for (const auto& [key, member] : texts)
        file.setValue(key, station.settings.*member);
    // Until this call the values may wait in memory; writing them now lets the status below tell
    // of a failure, which the destructor could not report.
    file.sync();
    if (file.status() != QSettings::NoError)
        throw FileError(file.fileName(), "nelze zapsat");
}

}
