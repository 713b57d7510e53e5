/*
 * Checks that replacing a file leaves either the whole old content or the whole new one, whichever
 * way the replacement is made. The ways stand in one table, and both tests run each of them
 * against a target that is held open. The second test also refuses every disk call in turn and
 * looks at what a kill before that call would leave.
 */
#include "platform/base/files.h"
#include "platform/xbase/unreliable_disk.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vorn {
namespace {

/// Each way of replacing a file: what it needs is made first, and the replacement is returned.
using Replacement = std::function<void()>;
// Preparing is kept apart from replacing so that source files are written before the disk begins
// to refuse calls. Only the returned function is put under test.
const struct {
    const char* name;
    std::function<Replacement(const TempFolder&, const QString&, const QByteArray&)> prepare;
} replacements[] = {
    {"write_file",
     [](const TempFolder&, const QString& target, const QByteArray& bytes) -> Replacement {
         // Captured by copy, because the function is called after prepare has returned and its
         // arguments may be gone.
         return [=] { write_file(target, bytes); };
     }},
    {"FileWriter",
     [](const TempFolder&, const QString& target, const QByteArray& bytes) -> Replacement {
         return [=] {
             // Content goes in by both routes, three bytes through write and the rest through the
             // device, so their order is checked too. Without commit the target would not be
             // replaced.
             FileWriter file(target);
             file.write(bytes.left(3));
             file.device().write(bytes.mid(3));
             file.commit();
         };
     }},
    {"copy_file",
     [](const TempFolder& folder, const QString& target, const QByteArray& bytes) -> Replacement {
         // The source is written while the capture is set up, that is during prepare, and in a
         // folder other than the target's.
         return [source = folder.write("zdroj/NOVY.TXT", bytes), target] { copy_file(source, target); };
     }},
    {"move_file",
     [](const TempFolder& folder, const QString& target, const QByteArray& bytes) -> Replacement {
         return [source = folder.write("NOVY.TXT", bytes), target] { move_file(source, target); };
     }},
};

const QByteArray old_content = "stará nastavení";
// Differs from the old content in length too, so a partly overwritten file equals neither.
const QByteArray new_content = "nová nastavení, delší než stará";

TEST(FileReplacement, OnAShareAFileThatThisComputerHoldsOpenIsReplacedAndNeverRemoved) {
    for (const auto& [name, prepare] : replacements) {
        const TempFolder folder;
        const QString target = folder.write("NASTAV.MEM", old_content);
        const LikeAShare share;
        const Replacement replace = prepare(folder, target, new_content);
        QFile viewer(target); // As a program on this computer that has the file open, on the same connection.
        ASSERT_TRUE(viewer.open(QIODevice::ReadOnly));
        replace();
        EXPECT_FALSE(share.refused_a_rename) << name;
        EXPECT_EQ(read_file(target), new_content) << name;
        // The reader keeps the old bytes, which shows that a new file took the name and the opened
        // one was not written over.
        EXPECT_EQ(viewer.readAll(), old_content) << name << ": it reads what it opened";
        viewer.close();
        // No temporary file may stay behind.
        EXPECT_EQ(folder.files().filter(".VORN-").join(' ').toStdString(), "") << name;

        // The same ways must also work where there is no target yet.
        prepare(folder, folder.path("NOVY.MEM"), new_content)();
        EXPECT_EQ(read_file(folder.path("NOVY.MEM")), new_content) << name << ": a file made anew";
    }
}

/// A disk that refuses each call in turn, and a kill before each call, while this computer holds the target open: the
/// target is never lost, and a refusal is reported naming it with the system's words.
TEST(FileReplacement, AFailureOrAKillAtAnyCallLeavesTheOldFileOrTheNewWholeAlsoOnAShare) {
    for (const bool on_a_share : {false, true})
        for (const auto& [name, prepare] : replacements) {
            const TempFolder restored;
            // Puts the image into a folder of its own and reads the target there. A missing file
            // yields the reason as text, which matches neither content and so fails the
            // comparison.
            const auto read_after_kill = [&](const DiskImage& image) {
                restore_image(image, restored.path());
                try {
                    return read_file(restored.path("NASTAV.MEM"));
                } catch (const FileError& error) {
                    return error.reason().toUtf8();
                }
            };
            bool replaced_once = false;
            // Refuses call 1, then call 2 and so on, each round in a new folder, until a round
            // finishes before its refusal falls due.
            for (int failing = 1; !replaced_once; ++failing) {
                // Ends the test if the replacement never gets through.
                ASSERT_LT(failing, 30) << name;
                const TempFolder folder;
                const QString target = folder.write("NASTAV.MEM", old_content);
                const Replacement replace = prepare(folder, target, new_content);
                std::optional<LikeAShare> share;
                if (on_a_share)
                    share.emplace();
                QFile viewer(target);
                ASSERT_TRUE(viewer.open(QIODevice::ReadOnly));
                bool failed = false;
                {
                    // Lives in an inner scope so that the last reading of the target goes to the
                    // disk without it.
                    UnreliableDisk disk(folder.path());
                    int calls = 0;
                    bool looking = false;
                    // Returning false refuses the call. Restoring an image makes disk calls of its
                    // own, which would come back here without end, so the flag lets them pass
                    // uncounted.
                    disk.before_call = [&] {
                        if (looking)
                            return true; // The calls that restore what a kill would leave.
                        looking = true;
                        const QByteArray left = read_after_kill(disk.everything());
                        looking = false;
                        EXPECT_TRUE(left == old_content || left == new_content)
                            << name << ", killed before call " << calls + 1 << ": " << left.toStdString();
                        return ++calls != failing;
                    };
                    try {
                        replace();
                    } catch (const FileError& error) {
                        failed = true;
                        EXPECT_EQ(error.path(), target) << name;
                        EXPECT_EQ(error.fault(), FileFault::NoRoom) << name << ": " << error.message().toStdString();
                    }
                    // If a replacement takes 5 calls, the round with failing = 6 ends at calls = 5
                    // and is the last one.
                    replaced_once = calls < failing;
                    looking = true;
                    // After a reported failure only the old content will do, whereas a kill may
                    // leave either.
                    EXPECT_EQ(read_after_kill(disk.everything()), failed ? old_content : new_content)
                        << name << ", call " << failing << " failing";
                }
                EXPECT_FALSE(share && share->refused_a_rename) << name;
                EXPECT_EQ(read_file(target), failed ? old_content : new_content) << name << ", call " << failing;
            }
        }
}

}
}
