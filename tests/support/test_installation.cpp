/*
 * Gives each test its own installation and a station logged in to it. The first start runs once
 * per program, into a folder that each InstallationFolder then copies. TestInstallation inherits
 * that folder and clock ahead of its TestStation, whose constructor needs both, and second_station
 * opens another TestStation over the same folder and clock with prompts of its own.
 */
#include "support/test_installation.h"

#include "dictionary/dod.h"
#include "frame/error_log.h"
#include "frame/firm_values.h"
#include "frame/first_start.h"
#include "frame/installation_settings.h"
#include "frame/login.h"
#include "platform/base/files.h"

#include <filesystem>

namespace vorn {
namespace {

DateTime start_of_tests() {
    return DateTime(Date(2014, 1, 15), 10);
}

/// The folder as another computer reaches it. VORN_SECOND_CONNECTION="FROM=TO" maps a folder under FROM onto TO: a
/// share mounted a second time on a connection of its own, so that a second station goes to the server as another
/// computer's would.
QString through_second_connection(const QString& folder) {
    const QString mapping = qEnvironmentVariable("VORN_SECOND_CONNECTION");
    const qsizetype equals = mapping.indexOf('=');
    // Without "=" the index is -1, and with nothing before it 0; either way the folder stays as it
    // is.
    if (equals <= 0)
        return folder;
    const QString from = mapping.left(equals);
    // The slash keeps a mere common beginning from matching: FROM "/srv/a" covers "/srv/a/x" but
    // not "/srv/ab".
    if (folder != from && !folder.startsWith(from + '/'))
        return folder;
    return mapping.mid(equals + 1) + folder.mid(from.size());
}

/// A test program runs the first start once; each test gets a copy.
struct FreshInstallation {
    // The station lives only inside this constructor, so it is gone before the folder is copied.
    FreshInstallation() {
        ScriptedPrompts prompts;
        Station station(folder.path(), prompts, Clock(start_of_tests()), "SETUP");
        first_start(station);
    }

    QTemporaryDir folder;
};

}

// The station takes `prompts` and `kh` takes the station, so the members must stay declared in
// that order.
TestStation::TestStation(const QString& folder, const Clock& clock, const QString& name)
    : station(folder, prompts, clock, name), kh(station) {
    load_settings(station);
    begin_user_session(kh, 1, {}, clock.today());
    station.use_data_folder(station.folders.ccfcis);
    open_firm(station);
}

Table& TestStation::unchecked(const TableDeclaration& declaration) {
    // Made on first use, with a Database of its own apart from the station's. Later calls reuse it
    // and the tables already open in it.
    if (!unchecked_) {
        other_program_ = std::make_unique<Database>(station.paths());
        unchecked_ = std::make_unique<DataSession>(*other_program_);
    }
    if (Table* open = unchecked_->find(declaration.alias))
        return *open;
    return unchecked_->open(declaration.alias, station.path_of(declaration));
}

void TestStation::grant_only(std::initializer_list<std::pair<Right, Access>> rights) {
    // Starting from an empty Security is what drops the rights not listed. The change is announced
    // once, after the last right is set, so listeners see the finished set.
    station.osecurity = Security();
    for (const auto& [right, access] : rights)
        station.osecurity.set(right, access);
    station.rights_changed.announce();
}

void TestStation::change_firm(Row dod) {
    kh.save_only_row(DOD::table, dod);
    open_firm(station);
}

InstallationFolder::InstallationFolder() : clock(start_of_tests()) {
    // Being static, it is built by the first test that needs it and shared by the later ones,
    // which change only their copies.
    static const FreshInstallation fresh;
    std::filesystem::copy(fresh.folder.path().toStdString(), folder.path().toStdString(),
                          std::filesystem::copy_options::recursive);
}

TestInstallation::TestInstallation() : TestStation(folder.path(), clock, "PC1 # jana") {}

std::unique_ptr<TestStation> TestInstallation::second_station(const QString& name) const {
    return std::make_unique<TestStation>(through_second_connection(folder.path()), clock, name);
}

QString TestInstallation::error_log() const {
    return decode(read_file(path(error_log_file)));
}

}
