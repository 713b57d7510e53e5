#include "frame/unfinished_transition.h"

#include "platform/base/files.h"
#include "support/test_installation.h"

#include <QDir>
#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::HasSubstr;

/// A firm whose folder an unfinished year transition keeps is not opened, whichever of the installation's folders
/// it lies in.
TEST(UnfinishedTransition, KeepsEveryFolderOfTheYearFromBeingOpened) {
    TestInstallation installation;
    Station& station = installation.station;
    const char* folders[] = {"DATA_NAST", "DATA", "FIRMY/DRUHA"};
    for (const char* marked : folders) {
        const QString kept = installation.path(QString(marked) + '/' + kept_folder_name);
        QDir().mkpath(kept);
        write_file(kept + '/' + kept_list_name, "DOD.DBF");
        for (const char* chosen : {"DATA", "FIRMY/DRUHA"}) {
            QDir().mkpath(installation.path(chosen));
            station.use_data_folder(QString(chosen).replace('/', '\\'));
            // The settings and the usual data folder are the installation's own, and always checked.
            const bool refused = QString(marked) != "FIRMY/DRUHA" || QString(marked) == chosen;
            EXPECT_EQ(!unfinished_transition(station).isEmpty(), refused) << marked << " with " << chosen << " chosen";
            if (refused)
                EXPECT_THAT(unfinished_transition(station).toStdString(), HasSubstr("nebyl dokončen"));
        }
        QDir(kept).removeRecursively();
    }
}

}
}
