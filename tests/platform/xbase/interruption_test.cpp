#include "platform/base/files.h"
#include "table_fixture.h"
#include "unreliable_disk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtEndian>
#include <cstring>

namespace vorn {
namespace {

using namespace ITEMS;

/// Everything that the tables hold, deleted rows and memos included.
QString content_seen_by(DataSession& session) {
    QString content;
    for (const TableDeclaration& declared : {table, second, elsewhere})
        session.open_file(declared.file)
            ->scan(
                [&](const Row& row) {
                    content += QString("%1 %2 %3 %4 %5\n")
                                   .arg(declared.alias, row.is_deleted() ? "*" : "", row[NAME])
                                   .arg(row[COUNT])
                                   .arg(qHash(row[NOTE]));
                },
                Deleted::Shown);
    return content;
}

void save_into(DataSession& session, const std::vector<TableDeclaration>& tables, int count) {
    Transaction transaction(session);
    for (const TableDeclaration& declared : tables) {
        Table& rows = session.table(declared);
        for (int i = 0; i < 30; ++i)
            add_item(rows, "appended", count, i == 0 ? QString(700, 'x') : QString());
        rows.update(rows.read(1).set(COUNT, count).set(NOTE, QString("změna %1").arg(count)));
        rows.remove(rows.read(10 * count));
    }
    transaction.commit();
}

struct Action {
    const char* name;
    std::function<void(DataSession&)> run;
    /// Whether a failure, when it is reported, always means that nothing happened.
    bool is_save = true;
};

void PrintTo(const Action& action, std::ostream* out) {
    *out << action.name;
}

/// Each action comes after a save that is committed, but on the disk only in the log.
struct InterruptionTest : testing::TestWithParam<Action> {
    void SetUp() override {
        create_item_tables(folder);
        empty = UnreliableDisk(folder.path()).everything();
        const auto disk = start();
        TableStation station(folder.path());
        prepare(station);
        old_content = content_seen_by(station.session);
        disk->before_call = [&] { return ++calls > 0; };
        GetParam().run(station.session);
        disk->before_call = [] { return true; };
        new_content = content_seen_by(station.session);
    }

    std::unique_ptr<UnreliableDisk> start() const {
        restore_image(empty, folder.path());
        return std::make_unique<UnreliableDisk>(folder.path());
    }
    static void prepare(TableStation& station) { save_into(station.session, {table, second, elsewhere}, 1); }

    /// Opens the image as the next station would. Returns the content, and the images of a power cut during that.
    QString reopen(const DiskImage& image, std::vector<DiskImage>* cut_again = nullptr) {
        restore_image(image, folder.path());
        UnreliableDisk disk(folder.path());
        if (cut_again)
            disk.before_call = [&] { return cut_again->push_back(disk.by_chance(random)), true; };
        TableStation station(folder.path());
        return content_seen_by(station.session);
    }

    const LikeAShare share;
    TempFolder folder;
    DiskImage empty;
    QString old_content;
    QString new_content;
    int calls = 0;
    std::mt19937 random{1};
};

const Action actions[] = {
    {"SaveInOneFolder",
     [](DataSession& session) {
         save_into(session, {table, second}, 2);
     }},
    {"SaveInTwoFolders",
     [](DataSession& session) {
         save_into(session, {table, second, elsewhere}, 2);
     }},
    {"Pack", [](DataSession& session) { session.open_file("ITEMS", {.exclusive = true})->pack(); }, false},
};
INSTANTIATE_TEST_SUITE_P(Actions, InterruptionTest, testing::ValuesIn(actions), testing::PrintToStringParamName());

TEST_P(InterruptionTest, ACrashAtAnyWriteLeavesItWhollyOldOrWhollyNew) {
    ASSERT_NE(old_content, new_content);
    std::vector<DiskImage> before_return;
    std::vector<DiskImage> after_return;
    {
        const auto disk = start();
        TableStation station(folder.path());
        prepare(station);
        auto* images = &before_return;
        disk->before_call = [&] {
            images->insert(images->end(), {disk->everything(), disk->only_synced(), disk->by_chance(random),
                                           disk->by_chance(random), disk->by_chance(random)});
            return true;
        };
        GetParam().run(station.session);
        images = &after_return;
        station.database.close_all();
        disk->before_call();
        disk->before_call = [] { return true; };
    }

    // The same image comes to the same end, so each is opened once.
    std::set<QByteArray> opened;
    const auto is_new = [&](const DiskImage& image) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const auto& [name, content] : image)
            hash.addData(name.toUtf8() + '\0' + QByteArray::number(content.size()) + '\0' + content);
        return opened.insert(hash.result()).second;
    };
    for (size_t i = 0; i < before_return.size(); ++i) {
        if (i % 25 != 0 && !is_new(before_return[i]))
            continue;
        std::vector<DiskImage> during_recovery;
        const QString content = reopen(before_return[i], i % 25 == 0 ? &during_recovery : nullptr);
        ASSERT_THAT(content, testing::AnyOf(old_content, new_content)) << "image " << i;
        EXPECT_THAT(folder.files(), testing::Each(testing::Not(testing::Truly([](const QString& name) {
                        return name.endsWith(".LOG") || name.endsWith(".SAVE");
                    }))));
        for (const DiskImage& image : during_recovery)
            ASSERT_THAT(reopen(image), testing::AnyOf(old_content, new_content)) << "recovery of image " << i;
    }
    opened.clear();
    for (const DiskImage& image : after_return)
        if (is_new(image))
            ASSERT_EQ(reopen(image), new_content);
}

TEST_P(InterruptionTest, AFailureOfAnyWriteLeavesItWhollyOldOrWhollyNew) {
    for (const bool lasting : {false, true}) {
        for (int failing = 1; failing <= calls; ++failing) {
            SCOPED_TRACE(QString("call %1%2").arg(failing).arg(lasting ? " and all after it" : "").toStdString());
            QString content;
            DiskImage after_power_cut;
            {
                const auto disk = start();
                TableStation station(folder.path());
                TableStation watcher(folder.path());
                prepare(station);
                [[maybe_unused]] const auto keeps_the_logs = {watcher.session.open_file("SECOND"),
                                                              watcher.session.open_file("other/THIRD")};

                int call = 0;
                disk->before_call = [&] { return lasting ? ++call < failing : ++call != failing; };
                bool reported = false;
                try {
                    GetParam().run(station.session);
                } catch (const FileError&) {
                    reported = true;
                }
                disk->before_call = [] { return true; };
                // A share's client may keep the name of a removed file for a moment after it is closed, and a new
                // memo file that seems to be there would pass for a pack cut short.
                ASSERT_FALSE(share.removed_while_open.contains("ITEMS.DBF.FPT.VORN-NEW"))
                    << share.removed_while_open.join(' ').toStdString();

                content = content_seen_by(watcher.session);
                ASSERT_THAT(content, testing::AnyOf(old_content, new_content));
                ASSERT_EQ(content_seen_by(station.session), content);
                if (!reported || (!lasting && GetParam().is_save)) {
                    ASSERT_EQ(content, reported ? old_content : new_content);
                }
                after_power_cut = disk->only_synced();
            }
            const QString reopened = reopen(after_power_cut);
            ASSERT_THAT(reopened, testing::AnyOf(old_content, new_content));
            if (GetParam().is_save) {
                ASSERT_EQ(reopened, content);
            }
        }
    }
}

// Whatever the system answers a save's write, sync, rename or removal, the user is told it in Czech.
TEST(FailedWriteTest, EachAnswerOfTheSystemIsToldInCzech) {
    for (const int code : {ENOSPC, EDQUOT, EIO, EROFS, EACCES, ESTALE, ETIMEDOUT, ENOLCK, EFBIG, 4095}) {
        SCOPED_TRACE(code);
        const QString english = QString::fromLocal8Bit(strerror(code));
        TempFolder folder;
        create_item_tables(folder);
        TableStation watcher(folder.path());
        [[maybe_unused]] const auto keeps_the_logs = {watcher.session.open_file("SECOND"),
                                                      watcher.session.open_file("other/THIRD")};
        QStringList told;
        for (int failing = 1;; ++failing) {
            UnreliableDisk disk(folder.path());
            disk.failure = code;
            int call = 0;
            disk.before_call = [&] { return ++call != failing; };
            try {
                TableStation station(folder.path());
                save_into(station.session, {table, second, elsewhere}, 1);
                station.database.close_all();
            } catch (const FileError& error) {
                told << error.reason();
            }
            if (call < failing)
                break;
        }
        ASSERT_FALSE(told.isEmpty());
        for (const QString& reason : told) {
            EXPECT_FALSE(reason.contains(english)) << reason.toStdString();
            EXPECT_TRUE(reason.contains(system_answer(code).words)) << reason.toStdString();
        }
    }
}

TEST(RecoveryTest, ALeftLogIsNotPlayedOverRestoredTables) {
    TempFolder folder;
    create_item_tables(folder);
    DiskImage backup;
    DiskImage crashed;
    {
        UnreliableDisk disk(folder.path());
        TableStation station(folder.path());
        backup = disk.everything();
        save_into(station.session, {table, second}, 1);
        station.database.close_all();
        save_into(station.session, {table, second}, 2);
        crashed = disk.everything();
    }
    backup.insert(*crashed.find("VORN.LOG"));
    restore_image(backup, folder.path());
    TableStation station(folder.path());
    EXPECT_EQ(content_seen_by(station.session), "");
}

// A recovery after a power cut plays every save of the log again that the tables lack, but opens each file once: on a
// share beside another station each open costs a round trip or more, and a log may hold thousands of saves.
TEST(RecoveryTest, PlaysTheLeftSavesAgainOpeningEachFileOnceHoweverManyThereAre) {
    LikeAShare share;
    const auto opens_of_a_recovery = [&](int saves) {
        TempFolder folder;
        create_item_tables(folder);
        DiskImage cut;
        QString saved;
        {
            UnreliableDisk disk(folder.path());
            TableStation station(folder.path());
            for (int count = 1; count <= saves; ++count)
                save_into(station.session, {table, second}, count);
            saved = content_seen_by(station.session);
            cut = disk.only_synced();
        }
        const QByteArray& head = cut.at("ITEMS.DBF");
        EXPECT_LT(qFromLittleEndian<quint32>(head.constData() + 4), quint32(30 * saves)) << "the table lacks the saves";
        restore_image(cut, folder.path());
        const std::map<QString, int> before = share.opens;
        TableStation station(folder.path());
        EXPECT_EQ(content_seen_by(station.session), saved);
        std::map<QString, int> opens;
        for (const QString name : {"ITEMS.DBF", "ITEMS.FPT", "SECOND.DBF"})
            opens[name] = share.opens[name] - (before.contains(name) ? before.at(name) : 0);
        return opens;
    };
    EXPECT_EQ(opens_of_a_recovery(2), opens_of_a_recovery(12));
}

// A station that dies once its save over two folders is decided, before that save is in the tables of both, leaves the
// rest to the next station that holds each folder. Another station that works in the folders meanwhile takes its turn
// after it and finds the folders as that save leaves them, also where its first step in a folder is a write: a row that
// it appends comes after the dead station's, a record that it changes without reading it in the turn keeps what the
// save changed, and its commit does not take that save for a write outside transactions. The dying station's disk fails
// every call from one on, and writes nothing then, as a kill there would leave it. The save is decided once the folder
// of its marker is synced after the marker's removal: a station whose disk fails at that sync takes the save back, as a
// killed one could not, so it dies from the next call on.
TEST(RecoveryTest, AStationTakingItsTurnAfterOneDiedWithADecidedSaveWritesAfterThatSave) {
    const auto has_marker = [](const TempFolder& folder) {
        return !QDir(folder.path()).entryList({"VORN-*.SAVE"}, QDir::Files).isEmpty();
    };
    int deaths = 0;
    for (const auto& [on_a_share, appends] : {std::pair(false, true), {false, false}, {true, true}, {true, false}}) {
        std::optional<LikeAShare> share;
        if (on_a_share)
            share.emplace();
        for (int dies_at = 1;; ++dies_at) {
            SCOPED_TRACE(QString("%1%2, dying at call %3 after the decision")
                             .arg(appends ? "appending" : "changing a record unread", on_a_share ? " on a share" : "")
                             .arg(dies_at)
                             .toStdString());
            ASSERT_LT(dies_at, 200);
            TempFolder folder;
            create_item_tables(folder);
            UnreliableDisk disk(folder.path());
            disk.failing_writes_begin = false;
            TableStation there(folder.path());
            Table& counter = there.session.table(second);
            Table& fourths = there.session.table(elsewhere);
            add_item(counter, "counter");
            add_item(fourths, "first");
            Row first = fourths.read(1);

            bool died = false;
            {
                // The disk watches the station to its end, as it leaves the folders.
                bool marked = false;
                int after_decision = -1;
                TableStation dying(folder.path());
                disk.before_call = [&] {
                    marked = marked || has_marker(folder);
                    if (after_decision < 0 && marked && !has_marker(folder))
                        after_decision = 0;
                    died = died || (after_decision >= 0 && after_decision++ >= dies_at);
                    return !died;
                };
                try {
                    Transaction transaction(dying.session);
                    Table& its_counter = dying.session.table(second);
                    its_counter.update(its_counter.read(1).add(COUNT, 1));
                    Table& its_fourths = dying.session.table(elsewhere);
                    its_fourths.update(its_fourths.read(1).add(COUNT, 1));
                    add_item(its_fourths, "theirs");
                    transaction.commit();
                } catch (const FileError&) {
                    ADD_FAILURE() << "A save whose disk fails once it is decided is committed.";
                }
                ASSERT_TRUE(marked);
            } // It dies with the disk failing, and leaves the folders to the other.
            disk.before_call = [] { return true; };
            if (!died)
                break;
            ++deaths;

            Transaction transaction(there.session);
            counter.update(counter.read(1).add(COUNT, 1));
            if (appends)
                add_item(fourths, "ours");
            else
                fourths.update(first.set(NAME, "renamed"));
            EXPECT_NO_THROW(transaction.commit());
            EXPECT_EQ(counter.read(1)[COUNT], 2);
            EXPECT_EQ(names_of(fourths.rows()), appends ? "first theirs ours" : "renamed theirs");
            EXPECT_EQ(fourths.read(1)[COUNT], 1);
        }
    }
    EXPECT_GT(deaths, 4);
}

TEST(RecoveryTest, SavesSurviveAPowerCutWhileTheLogWrapsRound) {
    TempFolder folder;
    create_item_tables(folder);
    std::vector<std::pair<int, DiskImage>> images;
    std::mt19937 random(1);
    {
        UnreliableDisk disk(folder.path());
        TableStation station(folder.path());
        for (int saved = 0; saved < 6; ++saved) {
            disk.before_call = [&] {
                if (saved >= 4) // The fifth save of this size is the one that wraps.
                    images.emplace_back(saved, disk.by_chance(random));
                return true;
            };
            add_item(station.items(), "big", saved, QString(1'100'000, 'x'));
        }
        disk.before_call = [] { return true; };
    }
    for (const auto& [saved, image] : images) {
        restore_image(image, folder.path());
        const UnreliableDisk quick(folder.path());
        TableStation station(folder.path());
        ASSERT_THAT(station.items().count(), testing::AnyOf(saved, saved + 1));
        ASSERT_EQ(station.items().read(saved)[NOTE].size(), 1'100'000);
    }
}

}
}
