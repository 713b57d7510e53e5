#include "platform/xbase/folder_at_rest.h"
#include "platform/xbase/storage/disk_file.h"
#include "support/scripted_prompts.h"
#include "table_fixture.h"
#include "unreliable_disk.h"

#include <QDir>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>

namespace vorn {
namespace {

using namespace ITEMS;
using TransactionTest = TableFixture;

TEST_F(TransactionTest, OneThatWaitsForAnotherStationsTurnShowsTheWaitAndThenNamesThatStation) {
    using namespace std::chrono_literals;
    ScriptedPrompts prompts;
    here.database.tell_waits("PC1 # jana", &prompts);
    here.database.set_patience(600ms);
    there.database.tell_waits("PC2 # eva", nullptr);
    std::optional<Transaction> theirs(std::in_place, there.session);
    add_item(there.items(), "theirs");

    const Transaction mine(here.session);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_ERROR_NAMING(add_item(here.items(), "mine"), "právě ukládá jiný uživatel (stanice PC2 # eva). Zkuste");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 600ms);
    EXPECT_LT(waited, 2s);
    ASSERT_EQ(prompts.progress_texts.size(), 1);
    EXPECT_THAT(prompts.progress_texts[0].toStdString(),
                testing::HasSubstr("právě ukládá jiný uživatel (stanice PC2 # eva)"));

    // The request whose patience ran out leaves nothing locked behind.
    theirs->commit();
    theirs.reset();
    std::this_thread::sleep_for(50ms);
    there.database.set_patience(0ms);
    EXPECT_NO_THROW(add_item(there.items(), "again"));
    add_item(here.items(), "mine");
    EXPECT_EQ(names_of(there.items().rows()), "theirs again");
}

// On a share each try for a lock is a round trip, which the holder's own requests wait behind: a station that waits
// asks the system once to grant the lock when it is free, and is let in when the holder leaves.
TEST_F(TransactionTest, OneThatWaitsForAFolderAtRestNamesItsHolderAndAsksForTheLockOnce) {
    using namespace std::chrono_literals;
    ScriptedPrompts prompts;
    here.database.tell_waits("PC1 # jana", &prompts);
    add_item(here.items(), "mine"); // This station saved last.
    std::promise<void> held;
    std::thread backup([&] {
        const FolderAtRest rest(folder.path(), {"PC2 # eva", "zálohuje"});
        held.set_value();
        std::this_thread::sleep_for(600ms);
    });
    held.get_future().wait();
    const int before = lock_requests();
    add_item(here.items(), "after");
    backup.join();
    EXPECT_LT(lock_requests() - before, 20);
    EXPECT_EQ(names_of(there.items().rows()), "mine after");
    ASSERT_EQ(prompts.progress_texts.size(), 1);
    EXPECT_EQ(prompts.progress_texts[0],
              "Ve složce " + folder.path() + " právě zálohuje jiný uživatel (stanice PC2 # eva). Počkejte, prosím.");
}

// A wait whose patience runs out leaves its request for the lock pending, and the next wait for the same lock takes
// it up: a station that tries again and again while a backup holds the folder is refused by the lock each time, and
// keeps one thread and one file waiting, not one for each try. Once the folder is let go of, they go too.
TEST_F(TransactionTest, TriesThatRunOutWhileTheFolderIsAtRestKeepOneRequestWaiting) {
    using namespace std::chrono_literals;
    const auto entries = [](const char* folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    };
    for (const bool only_reads : {false, true}) {
        SCOPED_TRACE(only_reads ? "a station that only reads" : "a station that writes");
        const qsizetype threads_before = entries("/proc/self/task");
        const Paths paths(folder.path());
        Database station(paths);
        station.set_patience(2ms, 2ms);
        if (only_reads)
            station.only_read(folder.path());
        {
            const FolderAtRest rest(folder.path(), {"PC2 # eva", "zálohuje"});
            qsizetype threads = 0;
            qsizetype files = 0;
            for (int attempt = 0; attempt < 100; ++attempt) {
                DataSession session(station);
                EXPECT_THAT([&] { session.table(ITEMS::table); },
                            testing::ThrowsMessage<LockError>(
                                testing::HasSubstr("právě zálohuje jiný uživatel (stanice PC2 # eva). Zkuste")));
                if (attempt == 0) {
                    threads = entries("/proc/self/task");
                    files = entries("/proc/self/fd");
                }
            }
            // At most one request waits, whichever try left it: on a share the first try may be refused before its
            // request is left waiting.
            EXPECT_LE(threads, threads_before + 1);
            EXPECT_LE(entries("/proc/self/task"), threads_before + 1);
            EXPECT_LE(entries("/proc/self/fd"), files + (threads > threads_before ? 0 : 1));
        }
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (entries("/proc/self/task") > threads_before && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        EXPECT_LE(entries("/proc/self/task"), threads_before);
        // Nothing of the tries holds the folder once it is no longer at rest; a busy share may take a moment to tell.
        station.set_patience(10s);
        DataSession session(station);
        EXPECT_EQ(session.table(ITEMS::table).count(), 0);
    }
}

// A share's server may grant a lock to a request that came after another's that waits for it. So a transaction that
// has the turn waits at the hold's door too, where a station stands that wants the hold between two saves, or the
// stations saving in turn could keep it out for as long as they save.
TEST_F(TransactionTest, OneThatHasTheTurnWaitsBehindAStationAtTheHoldsDoor) {
    using namespace std::chrono_literals;
    add_item(here.items(), "first");
    const ByteRange hold_door{lock_area + 4};
    DiskFile waiting(folder.path("VORN.LOG"), DiskFile::Access::Write);
    ASSERT_TRUE(waiting.try_lock(hold_door, LockKind::Exclusive));
    std::thread leaving([&] {
        std::this_thread::sleep_for(300ms);
        waiting.unlock(hold_door);
    });
    const auto start = std::chrono::steady_clock::now();
    {
        Transaction transaction(here.session);
        here.items().update(here.items().read(1).set(COUNT, 2));
        transaction.commit();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    leaving.join();
    EXPECT_GE(waited, 300ms);
    EXPECT_EQ(there.items().read(1)[COUNT], 2);
}

// A transaction that has the turn reads without looking at the log again, since no other station saves meanwhile but
// one that writes at once, outside transactions. Such a write into a table that it read so fails its commit, rather
// than store what it decided on rows that may have changed under it; one into another table does not.
TEST_F(TransactionTest, AWriteAtOnceOfAnotherStationIntoATableReadInTheTurnFailsTheCommit) {
    add_item(here.items(), "a", 1);
    Table& at_once = there.session.open("AT ONCE", "ITEMS", {.outside_transactions = true});
    Table& log = there.session.open("LOG", "SECOND", {.outside_transactions = true});
    const auto save = [&](int count, const std::function<void()>& meanwhile) {
        Transaction transaction(here.session);
        const Row row = here.items().read(1);
        EXPECT_TRUE(here.items().find(NAME, "a"));
        meanwhile();
        EXPECT_TRUE(here.items().find(NAME, "a"));
        here.items().update(Row(row).set(COUNT, count));
        transaction.commit();
    };
    EXPECT_NO_THROW(save(2, [&] { add_item(log, "logged"); }));
    EXPECT_ERROR_NAMING(save(3, [&] { at_once.update(at_once.read(1).set(NOTE, "jejich")); }),
                        "ITEMS.DBF: byl mezitím přepsán. Opakujte akci.");
    EXPECT_EQ(there.items().read(1)[COUNT], 2);
    EXPECT_EQ(there.items().read(1)[NOTE], "jejich");
    EXPECT_NO_THROW(save(4, [] {}));
    EXPECT_EQ(there.items().read(1)[COUNT], 4);

    // A row that the transaction changes without having read its table in the turn never loses what such a write
    // changed, also where the file's time does not tell that write, as on a coarse clock: the commit keeps it, or fails
    // where the table was looked at in the turn without the log, as on a share.
    Row earlier = here.items().read(1);
    bool committed = false;
    {
        Transaction transaction(here.session);
        EXPECT_EQ(here.session.open("SEEN", "SECOND").record_count(), 1);
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(folder.path("ITEMS.DBF")).constData(), &before), 0);
        at_once.update(at_once.read(1).set(NOTE, "znovu"));
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder.path("ITEMS.DBF")).constData(), times, 0), 0);
        here.items().update(earlier.set(COUNT, 5));
        try {
            transaction.commit();
            committed = true;
        } catch (const FileError& error) {
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("byl mezitím přepsán. Opakujte akci."));
        }
    }
    EXPECT_TRUE(committed || lies_on_a_share(folder.path()));
    EXPECT_EQ(there.items().read(1)[COUNT], committed ? 5 : 4);
    EXPECT_EQ(there.items().read(1)[NOTE], "znovu");
}

// A transaction that has the turn reads a record that the log told it of, as another station saved it, without asking
// the file; once another program has written the table, from the file again.
TEST_F(TransactionTest, ARecordAsTheLogToldItIsReadUntilAnotherProgramWritesTheTable) {
    using namespace std::chrono_literals;
    add_item(there.items(), "a");
    const auto read_in_turn = [&] {
        const Transaction transaction(here.session);
        return QString(here.items().read(1)[NAME]);
    };
    EXPECT_EQ(read_in_turn(), "a");
    there.items().update(there.items().read(1).set(NAME, "b"));
    EXPECT_EQ(read_in_turn(), "b");
    std::this_thread::sleep_for(10ms); // A tick of the system's clock, so that the write moves the time.
    write_in_place(folder, "ITEMS.DBF", folder.read("ITEMS.DBF").replace("b   ", "z   "));
    EXPECT_EQ(read_in_turn(), "z");
}

TEST_F(TransactionTest, NestsAndReadsItsOwnWritesWhichOthersDoNotSee) {
    add_item(here.items(), "a");
    QString called;
    Transaction outer(here.session);
    add_item(here.items(), "b", 0, "poznámka");
    outer.after_commit([&] { called += here.session.in_transaction() ? "too soon" : "outer "; });
    {
        Transaction dropped(here.session);
        here.items().update(here.items().read(2).set(NAME, "x"));
        here.items().remove(here.items().read(1));
        add_item(here.items(), "y");
        EXPECT_TRUE(here.items().find(NAME, "y"));
        dropped.after_commit([&] { called += "dropped "; });
    }
    {
        Transaction kept(here.session);
        EXPECT_EQ(add_item(here.items(), "c").number(), 3);
        kept.after_commit([&] { called += "kept"; });
        kept.commit();
    }
    EXPECT_FALSE(here.items().find(NAME, "y"));
    EXPECT_EQ((*here.items().find(NAME, "b"))[NOTE], "poznámka");
    EXPECT_EQ(names_of(here.session.open("AGAIN", "ITEMS").rows()), "a b c");
    EXPECT_EQ(names_of(there.items().rows()), "a");

    {
        Transaction inner(here.session);
        EXPECT_THROW(outer.commit(), Bug) << "only the innermost commits";
    }
    outer.commit();
    EXPECT_THROW(outer.commit(), Bug);
    EXPECT_EQ(called, "outer kept");
    EXPECT_EQ(names_of(there.items().rows()), "a b c");
    EXPECT_EQ(there.items().read(2)[NOTE], "poznámka");
}

// Once the save is stored, the commit says so: an action after it that fails is told, and the others run.
TEST_F(TransactionTest, ACommitWhoseActionAfterItFailsReportsStoredAndRunsTheOthers) {
    ScriptedPrompts prompts;
    here.database.tell_waits("PC1", &prompts);
    QStringList ran;
    Transaction save(here.session);
    add_item(here.items(), "a");
    save.after_commit([&] { ran << "first"; });
    save.after_commit([&] {
        ran << "failing";
        throw FileError("OKNO.DBF", "nelze jej přečíst.");
    });
    save.after_commit([&] { ran << "last"; });
    EXPECT_NO_THROW(save.commit());
    EXPECT_EQ(ran, QStringList({"first", "failing", "last"}));
    EXPECT_EQ(names_of(there.items().rows()), "a");
    EXPECT_FALSE(here.session.in_transaction());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_THAT(prompts.messages[0].text.toStdString(),
                testing::AllOf(testing::HasSubstr("Uložení proběhlo"), testing::HasSubstr("OKNO.DBF")));

    // A station that takes such faults itself is told them in place of its user.
    std::vector<QString> told;
    here.database.tell_failed_after_commit(
        [&](const std::exception& fault) { told.push_back(QString::fromUtf8(fault.what())); });
    Transaction next(here.session);
    add_item(here.items(), "b");
    next.after_commit([] { throw std::runtime_error("refresh"); });
    next.commit();
    EXPECT_EQ(told, std::vector<QString>{"refresh"});
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(names_of(there.items().rows()), "a b");
}

TEST_F(TransactionTest, RollbackLeavesTheFilesAsTheyWereExceptWhatIsOutside) {
    const QByteArray before = folder.read("ITEMS.DBF") + folder.read("ITEMS.FPT");
    {
        Transaction transaction(here.session);
        add_item(here.items(), "a", 0, "poznámka");
        add_item(here.session.open("LOG", "SECOND", {.outside_transactions = true}), "logged");
        add_item(there.session.open("LOG", "SECOND", {.outside_transactions = true}), "too");
    }
    EXPECT_EQ(folder.read("ITEMS.DBF") + folder.read("ITEMS.FPT"), before);
    EXPECT_EQ(names_of(there.session.table(second).rows()), "logged too");
}

TEST_F(TransactionTest, WhatItHasReadStaysTrue) {
    add_item(here.items(), "counter", 1);
    DataSession window(here.database);
    Transaction transaction(here.session);
    Row counter = here.items().read(1);
    EXPECT_THROW(there.items().update(there.items().read(1).set(COUNT, 2)), LockError);
    EXPECT_THROW(add_item(window.table(second), "x"), LockError);
    here.items().update(counter.add(COUNT, 1));
    transaction.commit();
    EXPECT_EQ(there.items().read(1)[COUNT], 2);
}

TEST_F(TransactionTest, AScanOfManyChunksMissesAllOfASaveMadeMeanwhile) {
    constexpr int length = 6000;
    there.items().all_or_nothing([&] {
        for (int i = 0; i < length; ++i)
            add_item(there.items(), "a", 1);
    });
    int sum = 0;
    here.items().scan([&](const Row& row) {
        if (row.number() == 2) {
            Transaction move(there.session);
            there.items().remove_where([](const Row& other) { return other.number() % 2 == 0; });
            there.items().update(there.items().read(1).add(COUNT, length / 2 - 5));
            add_item(there.items(), "b", 5);
            move.commit();
            for (int i = 0; i < 10; ++i) // Enough to wrap the log round, were it not pinned.
                add_item(there.session.table(second), "big", 0, QString(1'000'000, 'x'));
        }
        sum += row[COUNT];
    });
    EXPECT_EQ(sum, length);
    EXPECT_EQ(here.items().count(), length / 2 + 1);
}

TEST_F(TransactionTest, SeesWhatAnotherProgramWroteBeforeItAndWhatAnotherStationWritesOutsideMeanwhile) {
    add_item(here.items(), "a");
    add_item(here.session.table(second), "x");
    const auto rewrite = [&](const char* from, const char* to) {
        write_in_place(folder, "ITEMS.DBF", folder.read("ITEMS.DBF").replace(from, to));
    };
    rewrite("a   ", "b   ");
    {
        Transaction transaction(here.session);
        EXPECT_EQ(names_of(here.items().rows()), "b");
        add_item(here.items(), "c");
        EXPECT_EQ(names_of(here.session.table(second).rows()), "x");
        add_item(there.session.open("LOG", "SECOND", {.outside_transactions = true}), "y");
        EXPECT_EQ(names_of(here.session.table(second).rows()), "x y");
        EXPECT_TRUE(here.session.table(second).find(NAME, "y"));
        transaction.commit();
    }
    rewrite("c   ", "d   ");
    Transaction next(here.session);
    EXPECT_EQ(names_of(here.items().rows()), "b d");
}

TEST_F(TransactionTest, AConsistentReadKeepsItsMomentOverTablesAndFolders) {
    for (const auto& declared : {table, second, elsewhere})
        add_item(there.session.table(declared), "old");
    here.items();
    here.session.table(elsewhere);
    {
        const ConsistentRead moment(here.session);
        Transaction save(there.session);
        for (const auto& declared : {table, second, elsewhere}) {
            Table& theirs = there.session.table(declared);
            theirs.update(theirs.read(1).set(NAME, "new"));
            add_item(theirs, "old");
        }
        save.commit();

        for (const auto& declared : {table, second, elsewhere}) {
            const Table& mine = here.session.table(declared);
            EXPECT_EQ(names_of(mine.rows()), "old");
            EXPECT_EQ(mine.find_all(NAME, "old").size(), 1u);
            EXPECT_EQ(mine.find(NAME, "old")->number(), 1);
            EXPECT_FALSE(mine.find(NAME, "new"));
        }
    }
    EXPECT_EQ(names_of(here.items().rows()), "new old");
}

// A folder that a consistent read first reads after another is read at the other's moment; where its log no longer
// holds what came since, the read says so rather than show half a save.
TEST_F(TransactionTest, AFolderFirstReadInsideAConsistentReadIsReadAtTheMomentOfTheOthers) {
    const auto save_over_both = [](DataSession& session, const QString& name) {
        Transaction save(session);
        for (const auto& declared : {second, elsewhere}) {
            Table& theirs = session.table(declared);
            theirs.update(theirs.read(1).set(NAME, name));
            add_item(theirs, name);
        }
        save.commit();
    };
    add_item(there.session.table(second), "old");
    add_item(there.session.table(elsewhere), "old");
    {
        const ConsistentRead moment(here.session);
        EXPECT_EQ(names_of(here.session.table(second).rows()), "old");
        save_over_both(there.session, "new");
        add_item(there.session.table(elsewhere), "alone"); // A save of the other folder alone may show or not.
        const Table& mine = here.session.table(elsewhere);
        EXPECT_EQ(names_of(mine.rows()), "old");
        EXPECT_FALSE(mine.find(NAME, "new"));
        EXPECT_EQ(names_of(here.session.table(second).rows()), "old");
    }
    EXPECT_EQ(names_of(here.session.table(elsewhere).rows()), "new new alone");

    here.database.close_all();
    const ConsistentRead moment(here.session);
    EXPECT_EQ(names_of(here.session.table(second).rows()), "new new");
    {
        TableStation passing(folder.path());
        save_over_both(passing.session, "gone");
        there.database.close_all(); // The last to leave the other folder removes its log.
    }
    ASSERT_FALSE(QFile::exists(folder.path("other/VORN.LOG")));
    EXPECT_ERROR_NAMING(here.session.table(elsewhere).rows(), "Opakujte akci.");
}

}
}
