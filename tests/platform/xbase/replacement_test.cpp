/*
 * Checks that staged files take the place of a folder's files all together or not at all. The
 * fixture keeps the folder's contents before and after as images, and `replace()` stages and
 * commits the new files. The tests run it plainly, copy the disk before its calls, or make chosen
 * calls fail. Interrupted states go through `settled()`, which lets a `Folder` join before the
 * comparison.
 */
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/xbase/folder_replacement.h"
#include "platform/xbase/storage/folder.h"
#include "support/temp_folder.h"
#include "unreliable_disk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorn {
namespace {

using testing::AnyOf;

/// A folder whose files some new ones replace: one by another spelling, one below, and one that is new.
struct ReplacementTest : testing::Test {
    ReplacementTest() {
        folder.write("A.DBF", "old a");
        folder.write("B.DBF", "old b");
        QDir().mkpath(folder.path("SUB"));
        folder.write("SUB/C.DBF", "old c");
        old_files = files_now();
        // B.DBF is not staged, so it must come through unchanged. The keys keep the folder's
        // spelling, A.DBF for the staged a.dbf.
        new_files = old_files;
        new_files["A.DBF"] = "new a";
        new_files["SUB/C.DBF"] = "new c";
        new_files["new/D.DBF"] = "new d";
    }

    /// The files of the folder, without the log of its tables.
    DiskImage files_now() const {
        DiskImage files = UnreliableDisk(folder.path()).everything();
        files.erase("VORN.LOG");
        return files;
    }

    void replace() const {
        FolderReplacement replacement(folder.path());
        const QString staging = replacement.staging();
        QDir().mkpath(staging + "/sub");
        QDir().mkpath(staging + "/new");
        for (const auto& [name, content] :
             {std::pair{"a.dbf", "new a"}, {"sub/C.DBF", "new c"}, {"new/D.DBF", "new d"}})
            write_file(staging + '/' + name, content);
        replacement.commit({"a.dbf", "sub/C.DBF", "new/D.DBF"});
    }

    /// What the next to join the folder finds.
    DiskImage settled(const DiskImage& image) const {
        restore_image(image, folder.path());
        { const Folder joined(folder.path()); }
        return files_now();
    }

    TempFolder folder;
    DiskImage old_files;
    DiskImage new_files;
    std::mt19937 random{1};
};

TEST_F(ReplacementTest, PutsEveryFileInPlaceUnderTheFoldersSpelling) {
    replace();
    EXPECT_EQ(files_now(), new_files);
}

TEST_F(ReplacementTest, OnASharePutsInPlaceAlsoFilesThatAStationOnThisComputerHoldsOpen) {
    const LikeAShare share;
    QFile held(folder.path("A.DBF")); // As another station on this computer, on the same connection to the share.
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    replace();
    EXPECT_FALSE(share.refused_a_rename);
    // Nothing was read through this handle before, so the old bytes show that the new ones were
    // not written into the file it holds.
    EXPECT_EQ(held.readAll(), "old a");
    held.close();
    EXPECT_EQ(files_now(), new_files);
}

TEST_F(ReplacementTest, AKillOrPowerCutAtAnyMomentLeavesTheFolderWhollyOldOrWhollyNew) {
    const LikeAShare share;
    const DiskImage start = UnreliableDisk(folder.path()).everything();
    std::vector<DiskImage> images;
    {
        UnreliableDisk disk(folder.path());
        disk.before_call = [&] {
            // Three states before each call: all that is written, as a kill leaves it; only what
            // is synced; and a chance one, as a power cut may leave. The state after the last call
            // needs the extra image below.
            images.insert(images.end(), {disk.everything(), disk.only_synced(), disk.by_chance(random)});
            return true;
        };
        replace();
        disk.before_call = [] { return true; };
        images.push_back(disk.only_synced());
    }
    ASSERT_GT(images.size(), 20u);
    for (std::size_t index = 0; index < images.size(); ++index)
        ASSERT_THAT(settled(images[index]), AnyOf(old_files, new_files)) << "image " << index;
    // The last image holds only what was synced once `replace()` had returned: a finished
    // replacement must outlast a power cut.
    EXPECT_EQ(settled(images.back()), new_files);
    restore_image(start, folder.path());
}

TEST_F(ReplacementTest, AFailureOfAnyCallIsReportedAndLeavesItWhollyOldOrWhollyNew) {
    const LikeAShare share;
    const DiskImage start = UnreliableDisk(folder.path()).everything();
    for (const bool lasting : {false, true}) {
        for (int failing = 1;; ++failing) {
            SCOPED_TRACE(testing::Message() << "call " << failing << (lasting ? " and after" : ""));
            restore_image(start, folder.path());
            bool reported = false;
            int call = 0;
            {
                UnreliableDisk disk(folder.path());
                // With `failing` at 3, a lasting failure lets calls 1 and 2 through and refuses
                // the rest; otherwise only call 3 fails and call 4 works again.
                disk.before_call = [&] { return lasting ? ++call < failing : ++call != failing; };
                try {
                    replace();
                } catch (const FileError&) {
                    reported = true;
                }
                disk.before_call = [] { return true; };
            }
            const DiskImage found = settled(UnreliableDisk(folder.path()).everything());
            // After a single failure the disk works again, so a reported one must have changed
            // nothing; under a lasting one either outcome may be found.
            if (!lasting && reported)
                ASSERT_EQ(found, old_files);
            ASSERT_THAT(found, AnyOf(old_files, new_files));
            if (!reported) {
                ASSERT_EQ(found, new_files);
            }
            // A run with fewer calls than `failing` met no failure, which ends the search without
            // a known number of calls.
            if (call < failing)
                break;
        }
    }
}

TEST_F(ReplacementTest, RefusesANameThatLeadsThroughALinkOutOfTheFolder) {
    const TempFolder outside;
    if (!QFile::link(outside.path(), folder.path("LINK")))
        GTEST_SKIP() << "The folder cannot hold a link, as a share of a file server often cannot.";
    FolderReplacement replacement(folder.path());
    QDir().mkpath(replacement.staging() + "/link");
    write_file(replacement.staging() + "/link/X.DBF", "x");
    write_file(replacement.staging() + "/A.DBF", "x");
    // A.DBF is a good name and stands first, yet it must stay old: one refused name stops the
    // whole set.
    EXPECT_THROW(replacement.commit({"A.DBF", "link/X.DBF"}), FileError);
    EXPECT_FALSE(QFile::exists(outside.path("X.DBF")));
    EXPECT_EQ(read_file(folder.path("A.DBF")), "old a");
}

}
}
