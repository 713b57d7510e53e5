#pragma once

#include "frame/kh.h"
#include "support/scripted_prompts.h"

#include <QTemporaryDir>

namespace vorn {

/// A station on which user 1, who has all rights, has logged in and opened the firm in "DATA".
struct TestStation {
    TestStation(const QString& folder, const Clock& clock, const QString& name);

    /// Takes every right away from the logged-in user but these.
    void grant_only(std::initializer_list<std::pair<Right, Access>> rights);
    /// Stores the changed fields of a row from `kh.dod()` and opens the firm anew, so that `kh.firm()` follows.
    void change_firm(Row dod);
    /// The firm's table as another program writes it, free of the rules that the station checks on its own writes:
    /// for a test that lays down the rows of older or damaged books.
    Table& unchecked(const TableDeclaration& declaration);

    ScriptedPrompts prompts;
    Station station;
    Kh kh;

private:
    std::unique_ptr<Database> other_program_;
    std::unique_ptr<DataSession> unchecked_;
};

/// The folder and the clock of a TestInstallation, which must be there before its station.
struct InstallationFolder {
    InstallationFolder();

    /// The real path of a file or folder in the installation.
    QString path(const QString& relative = {}) const { return folder.filePath(relative); }

    QTemporaryDir folder;
    /// Stands at 15.01.2014 10:00 until it is set. The working date is that of the login: see `station.user`.
    Clock clock;
};

/// An installation as a first start in 2014 leaves it, in a temporary folder, with one station at work.
/// A fixture can derive from it: `struct CashTest : testing::Test, TestInstallation {};`
struct TestInstallation : InstallationFolder, TestStation {
    TestInstallation();

    /// Another station at work in the same folder; through a second connection to a share where
    /// VORN_SECOND_CONNECTION maps the folder onto one.
    std::unique_ptr<TestStation> second_station(const QString& name = "PC2 # eva") const;
    /// The text of "chyby.!!!".
    QString error_log() const;
};

}
