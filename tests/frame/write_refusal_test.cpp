/*
 * Makes the firm's data folder refuse writes, by a failing disk or by missing rights, and checks
 * what the user is told and that the files stay as they were. The first test asks for a table lock
 * and expects the true cause with matching advice; the second opens a whole firm, which must still
 * work for reading. The refusal lasts only as long as the guard objects live, so their scopes mark
 * where writing fails.
 */
#include "dictionary/dod.h"
#include "dictionary/pokladna.h"
#include "frame/firm_values.h"
#include "platform/base/files.h"
#include "platform/xbase/unreliable_disk.h"
#include "support/test_installation.h"
#include "support/unwritable_folders.h"

namespace vorn {
namespace {

using testing::HasSubstr;
using testing::Not;

struct WriteRefusal : testing::Test, TestInstallation {
    QString data() const { return QDir(path("DATA")).canonicalPath(); }
};

TEST_F(WriteRefusal, ALockThatCannotBeWrittenSaysWhyAndWhatToDoNotThatAnotherUserHoldsIt) {
    const struct {
        const char* disk;
        bool has_lock_table;
        const char *cause, *advice;
    } cases[] = {
        {"full", true, "Na disku není místo.", "Uvolněte místo na disku se složkou "},
        {"unwritable", true, "Přístup byl odepřen.", "Požádejte správce o právo zápisu do složky "},
        {"unwritable", false, "Přístup byl odepřen.", "Požádejte správce o právo zápisu do složky "},
    };
    for (const auto& [disk, has_lock_table, cause, advice] : cases) {
        SCOPED_TRACE(std::string(disk) + (has_lock_table ? "" : ", without KH_LOCK"));
        // Tables left open by the previous case would keep their handles, so each case starts with
        // all of them closed.
        station.database().close_all();
        if (!has_lock_table)
            remove_file(path("DATA/KH_LOCK.DBF"));
        const QByteArray documents = read_file(path("DATA/POKLADNA.DBF"));
        {
            std::optional<UnreliableDisk> full;
            std::optional<UnwritableFolders> share;
            if (QString(disk) == "full") {
                kh.table(POKLADNA::table); // As the window that saves has it since the disk had room.
                // Returning false makes the disk's calls fail from here on, so the table has to be
                // opened before this.
                full.emplace(path()).before_call = [] { return false; };
            } else {
                share.emplace(QStringList{path("DATA")});
            }
            EXPECT_FALSE(kh.z_flock(POKLADNA::table));
        }
        const std::string told = prompts.last_text().toStdString();
        EXPECT_THAT(told, HasSubstr("Soubor POKLADNA nelze uložit, nic nebylo zapsáno."));
        EXPECT_THAT(told, HasSubstr(cause));
        EXPECT_THAT(told, HasSubstr((advice + data() + ". Potom to zkuste znovu.").toStdString()));
        // A lock that fails for want of space or rights must not be blamed on another user.
        EXPECT_THAT(told, Not(HasSubstr("jiný uživatel")));
        EXPECT_EQ(read_file(path("DATA/POKLADNA.DBF")), documents);
    }
}

TEST_F(WriteRefusal, AFirmWhoseDataFolderCannotBeWrittenIsToldWhenOpenedAndStillOpens) {
    open_firm(station);
    // The control case: a firm in a writable folder opens without any box.
    EXPECT_TRUE(prompts.texts().isEmpty());

    Row dod = kh.dod().set(DOD::DOBDP_POR, 0); // Opening brings the cash period into line, and would write it.
    kh.save_only_row(DOD::table, dod);
    station.database().close_all();
    {
        const UnwritableFolders share({path("DATA")});
        open_firm(station);
        // Closed while the folder still refuses writes, so that nothing held back can reach the
        // disk once the rights return.
        station.database().close_all();
    }
    EXPECT_EQ(prompts.last_text(), "Do složky firmy " + data() +
                                       " nelze zapisovat: Přístup byl odepřen.\nFirmu lze prohlížet, ale nic v ní "
                                       "nelze uložit.\n\nPožádejte správce o právo zápisu do složky " +
                                       data() + ".");
    EXPECT_EQ(station.firm.qqnazevfm, kh.dod()[DOD::DNA1]);
    // The 0 saved above is still there, so the correction made on opening was not stored.
    EXPECT_EQ(kh.dod()[DOD::DOBDP_POR], 0) << "nothing is written";
}

}
}
