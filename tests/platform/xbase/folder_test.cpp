#include "platform/base/error.h"
#include "platform/xbase/storage/folder.h"
#include "platform/xbase/storage/raw_bytes.h"
#include "table_fixture.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QScopeGuard>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace vorn {
namespace {

TEST(FolderTest, TheStepsOfACommitKeepTheRulesOfTheLog) {
    const TempFolder place;
    Folder folder(place.path());
    ASSERT_TRUE(folder.start_log());
    LogEntry entry;
    EXPECT_THROW(folder.log_entry(entry), Bug) << "outside a hold";
    const Folder::Hold hold(folder);
    EXPECT_THROW(folder.finish(entry, nullptr), Bug) << "before the entry is logged";
    folder.log_entry(entry);
    folder.finish(entry, nullptr);
    EXPECT_THROW(folder.finish(entry, nullptr), Bug) << "twice";
}

/// A folder whose table holds a row with a memo, and the log of that save, taken while the station was there: a folder
/// copied from anywhere may bring such a log, damaged in any way.
struct LeftLogTest : testing::Test {
    LeftLogTest() {
        create_item_tables(folder);
        TableStation station(folder.path());
        Transaction save(station.session);
        add_item(station.items(), "saved", 1, "note");
        save.commit();
        log = folder.read("VORN.LOG");
    }

    /// Lays the log back into the folder with its entry and then its head changed.
    void lay_log(const std::function<void(LogEntry&)>& change_entry,
                 const std::function<void(LogState&)>& change_head) {
        folder.write("VORN.LOG", log);
        RedoLog redo(DiskFile(folder.path("VORN.LOG"), DiskFile::Access::Write));
        LogState state = *redo.read_state();
        LogEntry entry = *redo.read_entry(state, state.synced);
        change_entry(entry);
        redo.write_entry({.identity = state.identity, .applied = entry.position}, entry);
        change_head(state);
        redo.write_state(state);
    }

    /// What a station that joins the folder then finds.
    void expect_saved_row() {
        TableStation station(folder.path());
        EXPECT_EQ(names_of(station.items().rows()), "saved");
        EXPECT_EQ(station.items().read(1)[ITEMS::NOTE], "note");
        for (const char* name : {"ITEMS.DBF", "ITEMS.FPT"})
            EXPECT_LT(QFileInfo(folder.path(name)).size(), 1 << 20) << name;
    }

    TempFolder folder;
    QByteArray log;
};

TEST_F(LeftLogTest, AnEntryThatCountsMoreItemsThanItHoldsIsNoEntry) {
    // The body begins with the marker, a null string, and then counts the tables. The checksum is made to fit.
    constexpr qint64 frame = 4096, body = frame + 24, position = 0;
    const auto length = *struct_from<qint64>(log, frame);
    const auto identity = *struct_from<quint64>(log, 0);
    log.replace(body + 4, 4, bytes_of(qToBigEndian(qint32(-1))));
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData("VORN log 1");
    for (const QByteArrayView part : {bytes_of(identity), bytes_of(position), QByteArrayView(log).sliced(body, length)})
        hash.addData(part);
    log.replace(frame + 8, 16, hash.result());
    folder.write("VORN.LOG", log);
    expect_saved_row();
}

TEST_F(LeftLogTest, AHeadWhosePositionsBreakTheirOrderIsDamaged) {
    lay_log([](LogEntry&) {},
            [](LogState& state) {
                state.start = -10;
                state.synced = state.applied = std::numeric_limits<qint64>::max();
            });
    expect_saved_row();
}

TEST_F(LeftLogTest, RecordsAreNotWrittenFarBeyondTheTable) {
    lay_log(
        [](LogEntry& entry) {
            TableChange& table = entry.tables.front();
            table.records.front().number = table.count_after = 1 << 30;
        },
        [](LogState&) {});
    expect_saved_row();
}

TEST_F(LeftLogTest, NamesThatLeadToNoFileOfTheFolderAndRecordsOfAnotherLengthAreNoEntry) {
    const QByteArray table = folder.read("ITEMS.DBF");
    const std::function<void(LogEntry&)> damages[] = {
        [](LogEntry& entry) { entry.tables.front().file = ".."; },
        [](LogEntry& entry) { entry.tables.front().file.clear(); },
        [](LogEntry& entry) { entry.tables.front().file = QString("ITEMS.DBF") + QChar(0) + "X"; },
        [](LogEntry& entry) { entry.tables.front().memo.file = "."; },
        [](LogEntry& entry) { entry.tables.front().records.front().after += QByteArray(300, 'X'); },
        [](LogEntry& entry) { entry.tables.front().records.front().after.chop(1); },
    };
    for (const auto& damage : damages) {
        lay_log(damage, [](LogState&) {});
        EXPECT_NO_THROW(expect_saved_row());
        EXPECT_EQ(folder.read("ITEMS.DBF"), table);
    }
}

// A log that comes with a folder writes only inside it. A save of a table that is a link to another file of the folder
// is replayed through the link; where the table leads out of the folder, the log is dropped, nothing outside changes,
// and the station is told so.
TEST_F(LeftLogTest, IsReplayedThroughALinkOnlyWhereTheLinkLeadsToAFileOfTheFolder) {
    const TempFolder outside;
    create_item_tables(outside);
    const QString inside = folder.make_folder("inner");
    for (const char* name : {"ITEMS.DBF", "ITEMS.FPT"})
        ASSERT_TRUE(QFile::copy(outside.path(name), inside + '/' + name));
    const QString names[] = {"ITEMS.DBF", "ITEMS.FPT"};
    const auto contents = [&](const QString& place) {
        QCryptographicHash digest(QCryptographicHash::Md5);
        for (const QString& name : names) {
            QFile file(place + '/' + name);
            digest.addData(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing"));
        }
        return digest.result().toHex();
    };
    for (const auto& [target, replayed] : {std::pair{outside.path(), false}, std::pair{inside, true}}) {
        SCOPED_TRACE(replayed ? "a link inside" : "a link outside");
        for (const QString& name : names) {
            QFile::remove(folder.path(name));
            if (!QFile::link(target + '/' + name, folder.path(name)))
                GTEST_SKIP() << "The folder cannot hold a link, as a share of a file server often cannot.";
        }
        const QByteArray before = contents(target);
        folder.write("VORN.LOG", log);
        if (replayed) {
            expect_saved_row();
            continue;
        }
        const std::string told = (folder.path("ITEMS.DBF") + ": vede mimo složku, a uložení z deníku složky, která "
                                                             "do něj měla vést, proto byla zahozena.")
                                     .toStdString();
        EXPECT_ERROR_NAMING(TableStation(folder.path()).items(), told);
        EXPECT_EQ(contents(target), before);
        TableStation station(folder.path());
        EXPECT_EQ(station.items().count(), 0);
        EXPECT_EQ(contents(target), before);
    }
}

// So is the unfinished save of a station that died, which a station finds beside another: it is dropped, not written.
TEST_F(LeftLogTest, AnUnfinishedSaveOfAStationThatDiedIsNotWrittenThroughALinkOutOfTheFolder) {
    const TempFolder outside;
    create_item_tables(outside);
    for (const char* name : {"ITEMS.DBF", "ITEMS.FPT"}) {
        QFile::remove(folder.path(name));
        if (!QFile::link(outside.path(name), folder.path(name)))
            GTEST_SKIP() << "The folder cannot hold a link, as a share of a file server often cannot.";
    }
    const QByteArray before = outside.read("ITEMS.DBF") + outside.read("ITEMS.FPT");
    TableStation staying(folder.path());
    EXPECT_EQ(staying.session.table(ITEMS::second).count(), 0);
    {
        const TempFolder left;
        left.write("VORN.LOG", log);
        RedoLog old(DiskFile(left.path("VORN.LOG"), DiskFile::Access::Read));
        const LogState saved = *old.read_state();
        LogEntry entry = *old.read_entry(saved, saved.synced);
        RedoLog redo(DiskFile(folder.path("VORN.LOG"), DiskFile::Access::Write));
        LogState state = *redo.read_state();
        redo.write_entry(state, entry);
        state.pending = 1;
        redo.write_state(state);
    }
    EXPECT_ERROR_NAMING(TableStation(folder.path()).items(),
                        (folder.path("ITEMS.DBF") + ": vede mimo složku").toStdString());
    EXPECT_EQ(outside.read("ITEMS.DBF") + outside.read("ITEMS.FPT"), before);
    EXPECT_EQ(TableStation(folder.path()).items().count(), 0);
    add_item(staying.session.table(ITEMS::second), "after");
    EXPECT_EQ(outside.read("ITEMS.DBF") + outside.read("ITEMS.FPT"), before);
}

TEST_F(LeftLogTest, MemosAreNotAddedFarBeyondTheEndOfTheirFile) {
    lay_log([](LogEntry& entry) { entry.tables.front().memo.offset = qint64(1) << 40; }, [](LogState&) {});
    expect_saved_row();
}

/// Fills the file system of the folder but for about `room` bytes, with a file of its own.
void leave_room(const QString& folder, qint64 room) {
    const QByteArray path = QFile::encodeName(folder + "/FILLER");
    const int filler = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(filler, 0);
    const QByteArray block(4096, 'f');
    qint64 written = 0;
    for (ssize_t count; (count = ::pwrite(filler, block.constData(), block.size(), written)) > 0;)
        written += count;
    ASSERT_EQ(::ftruncate(filler, std::max<qint64>(0, written - room)), 0);
    ::close(filler);
}

// On a file system of its own, filled to several levels: a station that only reads needs no room, and a save needs
// only the room that its writes take, or says how much it needs. Where no file system can be mounted, it is skipped.
TEST(FullDiskTest, AStationReadsWithoutRoomAndASaveNeedsOnlyTheRoomOfItsWrites) {
    TempFolder folder;
    const QByteArray mount_point = QFile::encodeName(folder.path());
    if (::mount("tmpfs", mount_point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m") != 0)
        GTEST_SKIP() << "No file system of its own can be mounted here.";
    const auto unmount = qScopeGuard([&] { ::umount2(mount_point.constData(), MNT_DETACH); });
    create_item_tables(folder);
    QString content;
    {
        TableStation first(folder.path());
        for (int i = 0; i < 20; ++i)
            add_item(first.items(), "old", i, i % 5 == 0 ? QString(300, 'x') : QString());
        content = names_of(first.items().rows());
        first.database.close_all();
    }
    ASSERT_FALSE(folder.exists("VORN.LOG"));

    QStringList refused;
    qint64 least_saved = -1;
    for (const qint64 room : {0, 4096, 8192, 12288, 16384, 32768, 131072}) {
        SCOPED_TRACE(room);
        leave_room(folder.path(), room);
        {
            TableStation reader(folder.path());
            ASSERT_EQ(names_of(reader.items().rows()), content);
            EXPECT_EQ(reader.items().find(ITEMS::NAME, "old")->number(), 1);
            TableStation beside(folder.path());
            EXPECT_EQ(names_of(beside.items().rows()), content);
        }
        {
            TableStation saver(folder.path());
            try {
                add_item(saver.items(), "new", 0, QString(100, 'y'));
                content += " new";
                if (least_saved < 0)
                    least_saved = room;
            } catch (const FileError& error) {
                EXPECT_EQ(error.fault(), FileFault::NoRoom) << error.what();
                EXPECT_THAT(error.reason().toStdString(), testing::HasSubstr("Na disku není místo"));
                refused << error.reason();
            }
            EXPECT_EQ(names_of(saver.items().rows()), content);
        }
        TableStation after(folder.path());
        EXPECT_EQ(names_of(after.items().rows()), content);
    }
    EXPECT_GE(least_saved, 0) << refused.join('\n').toStdString();
    EXPECT_LE(least_saved, 16384) << refused.join('\n').toStdString();
    for (const QString& reason : refused)
        EXPECT_THAT(reason.toStdString(), testing::HasSubstr("potřebuje"));

    // A station that came first without room follows the saves of one that comes once there is room.
    leave_room(folder.path(), 0);
    TableStation reader(folder.path());
    EXPECT_EQ(names_of(reader.items().rows()), content);
    leave_room(folder.path(), 65536);
    TableStation saver(folder.path());
    add_item(saver.items(), "late");
    EXPECT_EQ(names_of(reader.items().rows()), content + " late");
    EXPECT_TRUE(reader.items().find(ITEMS::NAME, "late"));
}

}
}
