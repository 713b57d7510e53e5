#include "frame/shared_editor.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vorn {
namespace {

/// The editors whose table of two-station cases one of the test programs runs, by the first word of the table's
/// instantiation; `unlisted` gets the programs that could not be asked.
std::set<QString> editors_with_tables(QStringList& unlisted) {
    std::set<QString> found;
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& program : QStringLiteral(TEST_PROGRAMS).split(u',', Qt::SkipEmptyParts)) {
        QProcess listing;
        listing.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        listing.start(folder + "/" + program, {"--gtest_list_tests", "--gtest_filter=*.Run/FieldsOfBothStations"});
        if (!listing.waitForFinished(60'000) || listing.exitCode() != 0) {
            unlisted << program;
            continue;
        }
        // "jobs/JobCases." and under it "  Run/FieldsOfBothStations  # GetParam() = ...".
        QString suite;
        for (const QString& line : QString::fromUtf8(listing.readAllStandardOutput()).split(u'\n')) {
            if (!line.startsWith(u' '))
                suite = line.trimmed();
            else if (suite.contains(u'/'))
                found.insert(suite.section(u'/', 0, 0));
        }
    }
    return found;
}

TEST(SharedEditors, EveryEditorOfSharedRecordsRunsTheTableOfTwoStationCases) {
    QStringList unlisted;
    const std::set<QString> tables = editors_with_tables(unlisted);
    EXPECT_TRUE(unlisted.isEmpty()) << "these test programs did not list their tests: "
                                    << unlisted.join(", ").toStdString();
    std::set<QString> names;
    for (const SharedEditor* editor : shared_editors()) {
        const QString name = QString::fromUtf8(editor->name());
        EXPECT_TRUE(names.insert(name).second) << "two editors are named " << editor->name();
        EXPECT_TRUE(QRegularExpression("^[a-z][a-z0-9_]*$").match(name).hasMatch())
            << "the name cannot begin an instantiation: " << editor->name();
        EXPECT_TRUE(tables.contains(name))
            << "no table of two-station cases runs the editor " << editor->name()
            << ": instantiate INSTANTIATE_TWO_STATION_CASES(" << editor->name() << ", ...) for it";
    }
    // The program's windows hold the editors of every subsystem.
    EXPECT_TRUE(names.contains("desk_settings") && names.contains("issued_invoice"));
}

}
}
