/*
 * Tests tables as two stations on one folder see them: what one saves the other must find, what
 * one locks the other must not get, and files that are replaced, removed or written by another
 * program must be noticed. A typical test lets a station read first, so that it holds something
 * that can go stale, then changes the table elsewhere and asks again. Closing the session gives up
 * its tables, while closing the database makes the station leave the folder. Tests that declare a
 * LikeAShare work from there on under the conditions of a file server.
 */
#include "platform/base/files.h"
#include "platform/xbase/folder_replacement.h"
#include "platform/xbase/storage/new_table.h"
#include "platform/xbase/storage/record_locks.h"
#include "table_fixture.h"
#include "unreliable_disk.h"

#include <thread>

namespace vorn {
namespace {

using namespace ITEMS;
using TableTest = TableFixture;

// PRICE has 8 places, with the sign and the point among them. 123456.78 would take 9, so it keeps
// one decimal and becomes 123456.8, and -1234567.49 keeps none. Halves round away from zero.
TEST_F(TableTest, ANumberLosesDecimalsBeforeItIsRefused) {
    const std::pair<Decimal, Decimal> cases[] = {{1.005_d, 1.01_d},         {-1.005_d, -1.01_d},
                                                 {99999.994_d, 99999.99_d}, {123456.78_d, 123456.8_d},
                                                 {-1234567.49_d, -1234567}, {99999999.4_d, 99999999}};
    for (const auto& [given, stored] : cases)
        EXPECT_EQ(here.items().blank().set(PRICE, given)[PRICE], stored);
    // Without decimals this rounds up to 100000000, which has nine digits, so nothing is left to
    // give up.
    EXPECT_THROW(here.items().blank().set(PRICE, 99999999.5_d), OverflowError);
    // The sign takes a place too: -100000 needs seven and COUNT has six.
    EXPECT_ERROR_NAMING(here.items().blank().set(COUNT, -100000), "COUNT");
    // The number lies above 2,147,483,647, the greatest that a signed integer of 32 bits holds.
    EXPECT_ERROR_NAMING(here.items().blank().set_value(SERIAL, 3'000'000'000), "SERIAL");
    // Text is cut and not refused, and the width counts letters: 20 of the 25 stay, though each
    // takes two bytes in UTF-8.
    EXPECT_EQ(here.items().blank().set(NAME, QString(25, u'ž'))[NAME], QString(20, u'ž'));
}

TEST_F(TableTest, AnotherStationSeesWritesThroughItsTags) {
    add_item(here.items(), "a", 1, "první");
    // The search lets the second station learn the names before they change, so that the later
    // searches have something stale to get rid of. The row itself is kept to the end: its note
    // must still read as it did then, although the record has another by that time.
    const Row early = *there.items().find(NAME, "a");
    const auto revision = there.items().revision();

    here.items().update(here.items().read(1).set(NAME, "b").set(NOTE, "druhá"));
    add_item(here.items(), "c");
    EXPECT_NE(there.items().revision(), revision);
    // The old key must be gone as well, not only the new one added.
    EXPECT_FALSE(there.items().find(NAME, "a"));
    EXPECT_EQ((*there.items().find(NAME, "b"))[NOTE], "druhá");
    EXPECT_EQ(there.items().find(NAME, "c")->number(), 2);
    EXPECT_EQ(early[NOTE], "první");
}

// A station learns from the folder's log which records the saves of every station changed since it last looked, each
// once; where the file changed otherwise, or too much since, it cannot tell, and says so.
TEST_F(TableTest, TellsWhichRecordsTheSavesChangedSinceALook) {
    add_item(here.items(), "a");
    add_item(here.items(), "b");
    std::uint64_t seen = 0;
    // No value means that the station cannot tell, which differs from an empty list, where nothing
    // changed. Even then the call moves seen on to the present, so the same question asked right
    // after gets the empty list.
    EXPECT_FALSE(there.items().changed_since(seen)) << "no look yet";
    EXPECT_EQ(there.items().changed_since(seen), std::vector<RecordNumber>{});

    here.items().update(here.items().read(2).set(COUNT, 1));
    {
        Transaction transaction(here.session);
        here.items().update(here.items().read(2).set(COUNT, 2));
        add_item(here.items(), "c");
        transaction.commit();
    }
    add_item(there.items(), "d");
    // Record 2 was saved twice, once alone and once in the transaction, and is named once. Record
    // 3 comes from the same transaction, and 4 is the asking station's own.
    EXPECT_EQ(there.items().changed_since(seen), (std::vector<RecordNumber>{2, 3, 4}));
    EXPECT_EQ(there.items().changed_since(seen), std::vector<RecordNumber>{});

    // The new name is as long as the old one, so the file keeps its length and only its content
    // tells of the change.
    write_in_place(folder, "ITEMS.DBF", folder.read("ITEMS.DBF").replace("a   ", "z   "));
    EXPECT_FALSE(there.items().changed_since(seen)) << "another program wrote the file";
    EXPECT_EQ(there.items().changed_since(seen), std::vector<RecordNumber>{});

    {
        Transaction transaction(here.session);
        // The records are added in one commit, so a single save is enough to go over what is kept.
        for (int added = 0; added < 1100; ++added)
            add_item(here.items(), "many");
        transaction.commit();
    }
    EXPECT_FALSE(there.items().changed_since(seen)) << "more records than are kept in mind";
}

TEST_F(TableTest, AStationFarBehindTheLogStillFindsEverything) {
    // The search on the empty table gives this station a state to fall behind from.
    EXPECT_FALSE(there.items().find(COUNT, 1));
    for (int i = 1; i <= 14; ++i)
        add_item(here.items(), "big", i, QString(1'000'000, 'x'));
    // Fourteen notes of a million letters are more than the log may measure here, so it cannot
    // hold them all as they are, and the station that fell behind must find the records without
    // it.
    EXPECT_LT(QFileInfo(folder.path("VORN.LOG")).size(), 9'000'000);
    EXPECT_EQ(there.items().find(COUNT, 1)->number(), 1);
    EXPECT_EQ(there.items().find(COUNT, 14)->number(), 14);
}

TEST_F(TableTest, NoticesAnotherProgramAndARestoredFolder) {
    add_item(here.items(), "old", 0, "stará");
    const QByteArray table_backup = folder.read("ITEMS.DBF");
    const QByteArray memo_backup = folder.read("ITEMS.FPT");
    // Kept from before the restore, to be offered for saving after it.
    Row read_before = *here.items().find(NAME, "old");

    write_in_place(folder, "ITEMS.DBF", QByteArray(table_backup).replace("old", "new"));
    EXPECT_TRUE(here.items().find(NAME, "new"));
    add_item(here.items(), "later");

    if (lies_on_a_share(folder.path()))
        GTEST_SKIP()
            << "A share keeps the removed files that a station has open, so no folder can be restored under it.";
    // The whole folder goes, the log included, and only the table and its memo file come back,
    // while the station still has the old files in use.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    folder.write("ITEMS.DBF", table_backup);
    folder.write("ITEMS.FPT", memo_backup);
    EXPECT_EQ((*here.items().find(NAME, "old"))[NOTE], "stará");
    // The row was read from the table as it was before the restore, so saving it must fail instead
    // of overwriting a record of the restored one.
    EXPECT_ERROR_NAMING(here.items().update(read_before.set(COUNT, 1)), "ITEMS.DBF");
    add_item(there.items(), "after");
    add_item(here.items(), "last");
    // The row "later" is missing because the backup was taken before it. Both stations now append
    // to the restored table.
    EXPECT_EQ(names_of(there.items().rows()), "old after last");
}

TEST_F(TableTest, ReadingManyAtOnceSeesOtherStationsAndOtherPrograms) {
    for (const char* name : {"a", "b", "c"})
        add_item(here.items(), name);
    // The numbers are out of order on purpose: rows must come back as asked, "c a", and not as
    // they lie in the file.
    const RecordNumber numbers[] = {3, 1};
    const auto names = [&] { return names_of(here.items().read_each(numbers)); };
    const std::vector<Value> keys{"b", "x"};
    // Answers follow the keys, and a key without a row gives an empty place, shown as -1. At first
    // "x" has no row, hence "0 -1", and after the other station's saves the same keys give "5 6".
    const auto found = [&] {
        const auto rows = here.items().find_each(NAME, keys);
        return QString("%1 %2").arg(rows[0] ? (*rows[0])[COUNT] : -1).arg(rows[1] ? (*rows[1])[COUNT] : -1);
    };
    EXPECT_EQ(names(), "c a");
    EXPECT_EQ(found(), "0 -1");

    there.items().update(there.items().read(3).set(NAME, "C"));
    there.items().update(there.items().read(2).set(COUNT, 5));
    add_item(there.items(), "x", 6);
    EXPECT_EQ(names(), "C a");
    EXPECT_EQ(found(), "5 6");
    {
        // The save of "A" falls within the consistent read, so it stays unseen until the braces
        // close, and shows right after.
        const ConsistentRead moment(here.session);
        there.items().update(there.items().read(1).set(NAME, "A"));
        EXPECT_EQ(names(), "C a") << "a consistent read keeps its moment";
    }
    EXPECT_EQ(names(), "C A");

    write_in_place(folder, "ITEMS.DBF", folder.read("ITEMS.DBF").replace("C   ", "Z   "));
    EXPECT_EQ(names(), "Z A");
}

TEST_F(TableTest, ALengthThatLagsBehindOnAnotherConnectionIsNoCutFile) {
    LikeAShare share;
    add_item(here.items(), "a", 1, "první");
    EXPECT_EQ(there.items().record_count(), 1);
    // Lengths are noted while the table has one record. The two rows added next make the files
    // longer than that, and a station that believed the noted length would miss them or take the
    // files for damaged.
    share.note_lengths(folder.path());
    for (const char* name : {"b", "c"})
        add_item(here.items(), name, 2, QString("poznámka ") + name);
    // Both stations leave, so the reads below must open the files anew and meet the lengths
    // afresh.
    here.database.close_all();
    there.database.close_all();

    EXPECT_EQ(names_of(there.items().rows()), "a b c");
    EXPECT_EQ(there.items().read(3)[NOTE], "poznámka c");
    add_item(there.items(), "d", 3, "čtvrtá");
    EXPECT_EQ(here.items().read(3)[NOTE], "poznámka c");
    EXPECT_EQ(here.items().read(4)[NOTE], "čtvrtá");
    there.items().require_all_counted();
}

// A share's server sets a file's time of change seconds after a write, and not after every write: a station there
// takes no save of ours for another program's write for that, and still notices one that leaves the length as it was.
TEST_F(TableTest, OnAShareATimeThatComesLateOpensNoTableAnewAndAnotherProgramsWriteIsStillNoticed) {
    using namespace std::chrono_literals;
    LikeAShare share;
    add_item(here.items(), "a");
    add_item(there.items(), "b");
    // Each station saves once and must then see the other's save; the result is how often the
    // table was opened meanwhile. The count is both the value written and the number of the round:
    // two rows at the start and one more a round make count + 2, so it must grow by one each time.
    const auto opens_in_a_round = [&](bool times_late, int count) {
        const int before = share.opens["ITEMS.DBF"];
        if (times_late)
            share.note_times(folder.path());
        std::this_thread::sleep_for(10ms); // A tick of the system's clock, so that the writes move the time.
        here.items().update(here.items().read(1).set(COUNT, count));
        add_item(there.items(), "c", count);
        share.show_times();
        EXPECT_EQ(there.items().read(1)[COUNT], count);
        EXPECT_EQ(here.items().record_count(), count + 2);
        return share.opens["ITEMS.DBF"] - before;
    };
    opens_in_a_round(true, 1); // Each station takes the table for changed once, and then knows what it holds.
    // A round with late times may cost no more opens than one with prompt times.
    EXPECT_EQ(opens_in_a_round(true, 2), opens_in_a_round(false, 3));
    EXPECT_EQ(opens_in_a_round(true, 4), opens_in_a_round(false, 5));

    for (TableStation* station : {&here, &there})
        EXPECT_TRUE(station->items().find(NAME, "b")); // The stations know the names by their tags now.
    // The times are held back again, so our save and the other program's write, which keeps the
    // length, both happen under an old time.
    share.note_times(folder.path());
    std::this_thread::sleep_for(10ms);
    here.items().update(here.items().read(1).set(COUNT, 6));
    write_in_place(folder, "ITEMS.DBF", folder.read("ITEMS.DBF").replace("b   ", "z   "));
    share.show_times();
    // Both stations must drop the name "b" from what they know, the one that saved just before
    // included, and must still read its 6, which the other program's write carried along.
    for (TableStation* station : {&there, &here}) {
        EXPECT_FALSE(station->items().find(NAME, "b"));
        EXPECT_EQ(station->items().find(NAME, "z")->number(), 2);
        EXPECT_EQ((*station->items().find(NAME, "a"))[COUNT], 6);
    }
}

TEST_F(TableTest, AStationThatComesWhileTheLastOneLeavesWaitsUntilTheLogIsGone) {
    add_item(here.items(), "a");
    // This station leaves first, so that the other is the last one and its closing below ends the
    // use of the log.
    there.database.close_all();
    LikeAShare share;
    // The next ten opens of the log are refused. The newcomer must try again until it gets in, and
    // the count below shows that it met every refusal.
    share.hold_open(folder.path("VORN.LOG"), 10);
    here.database.close_all();
    EXPECT_NO_THROW(add_item(there.items(), "b"));
    EXPECT_EQ(share.refused_opens, 10);
    EXPECT_EQ(names_of(there.items().rows()), "a b");
}

TEST_F(TableTest, LocksBelongToASession) {
    add_item(here.items(), "a");
    add_item(here.items(), "b");
    // A second session on the same database: it must be kept out like a stranger, though it
    // belongs to the same station.
    DataSession other(here.database);
    other.set_lock_retries(1, {});
    Table& theirs = other.table(table);

    Lock record = here.items().lock_record(1);
    ASSERT_TRUE(record);
    // Another opening of the table in the same session gets the record that the session already
    // holds.
    EXPECT_TRUE(here.session.open("AGAIN", "items").lock_record(1));
    EXPECT_FALSE(theirs.lock_record(1));
    EXPECT_FALSE(theirs.lock_table());
    EXPECT_THROW(theirs.update(theirs.read(1).set(COUNT, 1)), LockError);
    {
        // The table's lock is taken around the held record. When it goes, record 2 is free again,
        // but record 1 must stay locked.
        const Lock whole = here.items().lock_table();
        EXPECT_FALSE(theirs.lock_record(2));
        EXPECT_THROW(add_item(theirs, "c"), LockError);
    }
    EXPECT_FALSE(theirs.lock_record(1));
    EXPECT_TRUE(theirs.lock_record(2));
    {
        // The header's lock keeps others from appending, while an existing record can still be
        // changed.
        const Lock header = here.items().lock_header();
        EXPECT_THROW(add_item(theirs, "c"), LockError);
        theirs.update(theirs.read(2).set(COUNT, 1));
    }
    {
        Transaction transaction(here.session);
        // A lock let go inside a transaction is held until the transaction ends. It ends here
        // without a commit, and that too frees the record.
        record = {};
        EXPECT_FALSE(theirs.lock_record(1));
    }
    EXPECT_TRUE(theirs.lock_table());
}

// A record that a session holds is locked on the disk, whichever lock around it goes first, and a table lock that
// goes leaves nothing else locked. Checked on the disk after each step, and by another station's write.
TEST_F(TableTest, AHeldRecordStaysLockedOnTheDiskWhenTheTableLockAroundItGoesFirst) {
    {
        Transaction filling(here.session);
        for (int i = 1; i <= 400; ++i)
            add_item(here.items(), "a", i);
        filling.commit();
    }
    std::map<RecordNumber, Lock> records;
    Lock whole;
    const auto lock = [&](RecordNumber number) {
        records[number] = here.items().lock_record(number);
        ASSERT_TRUE(records[number]);
    };
    // The steps build on each other, so their order counts. After the transaction, records 2, 3
    // and 400 are still held: 2 and 3 from the earlier steps, 400 because its lock lies in the
    // map, while the 300 written ones are given up.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"record 1", [&] { lock(1); }},
        {"the table around it", [&] { ASSERT_TRUE(whole = here.items().lock_table()); }},
        {"record 2 inside the table's lock", [&] { lock(2); }},
        {"the table's lock goes first", [&] { whole = {}; }},
        {"record 1 goes", [&] { records.erase(1); }},
        {"the table again, and record 3 in it",
         [&] {
             ASSERT_TRUE(whole = here.items().lock_table());
             lock(3);
         }},
        {"the table's lock goes again", [&] { whole = {}; }},
        {"a transaction of 300 writes, and a lock taken in it that outlives it",
         [&] {
             Transaction transaction(here.session);
             for (RecordNumber number = 1; number <= 300; ++number)
                 here.items().update(here.items().read(number).set(COUNT, -1));
             lock(400);
             transaction.commit();
         }},
        {"every record goes", [&] { records.clear(); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        // The probe is an open of its own, made anew after each step, so it sees the locks as they
        // lie on the file and not as the station remembers them.
        const DiskFile probe(folder.path("ITEMS.DBF"), DiskFile::Access::Read);
        for (const RecordNumber number : {1, 2, 3, 4, 255, 256, 300, 399, 400}) {
            // This is what should be locked, by the locks that the test itself holds: all records
            // under the table's lock, else those in the map.
            const bool held = whole || records.contains(number);
            EXPECT_EQ(probe.is_locked_elsewhere(RecordLocks::range_of(number)), held) << "record " << number;
            if (held && !whole)
                EXPECT_THROW(there.items().update(there.items().read(number).set(COUNT, 7)), LockError)
                    << "record " << number;
        }
    }
    // A refused write would have left a 7, so none may be found, not even from a save that failed
    // halfway.
    EXPECT_EQ(there.items().count([](const Row& row) { return row[COUNT] == 7; }), 0);
}

TEST_F(TableTest, ExclusiveOpeningExcludesEveryOtherSession) {
    // Held by a pointer, so that it can end in the middle of the test and free its table and its
    // number.
    auto other = std::make_unique<DataSession>(here.database);
    const DataSession third(here.database);
    other->table(table);
    EXPECT_THROW(here.session.open("X", "ITEMS", {.exclusive = true}), LockError);
    other.reset();
    // The number 2 of the session that ended is given out again, although the third session still
    // lives.
    EXPECT_EQ(DataSession(here.database).number(), 2);

    here.session.open("X", "ITEMS", {.exclusive = true}).zap();
    EXPECT_THROW(there.items(), LockError);
    // The table was opened as "X", so names are matched without regard to case.
    here.session.close("x");
    EXPECT_NO_THROW(there.items());
    // Packing needs the table opened exclusively, and this station has it shared.
    EXPECT_ERROR_NAMING(there.items().pack(), "ITEMS.DBF");
    EXPECT_ERROR_NAMING(add_item(there.session.open("R", "ITEMS", {.read_only = true}), "a"), "ITEMS.DBF");
    EXPECT_ERROR_NAMING(there.session.open("M", "MISSING"), "MISSING.DBF");
}

TEST_F(TableTest, PackRewriteAndRestructureKeepTheDataAlsoOnAShare) {
    const LikeAShare share;
    add_item(there.items(), "c", 123456, "poznámka c");
    // The removed row's long note is what packing must drop from the memo file, which afterwards
    // measures less than 1000 bytes.
    there.items().remove(add_item(there.items(), "b", 0, QString(5000, 'x')));
    add_item(there.items(), "a", 7, "poznámka a");
    Row stale = *there.items().find(NAME, "a");
    // The exclusive opening that follows would be refused while this session has the table open.
    there.session.close_all();

    Table& mine = here.session.open("ITEMS", "ITEMS", {.exclusive = true});
    // Read before the table is rebuilt three times over, this row must still give its note at the
    // end, which it reads from the memo file of its time.
    Row before = *mine.find(NAME, "c");
    mine.pack();
    EXPECT_EQ(mine.record_count(), 2);
    EXPECT_LT(folder.read("ITEMS.FPT").size(), 1000);
    // Ordering by name puts "a" before "c", so the records read below as 1 and 2 have changed
    // places since they were added.
    mine.rewrite({NAME});
    // COUNT shrinks from six places to three: 7 stays, while 123456 is lost and reads as 0. The
    // result counts such losses by column. PRICE and the other columns left out of the list
    // disappear.
    const auto lost =
        mine.restructure(Schema::make({NOTE, {"COUNT", FieldType::Number, 3}, NAME, {"EXTRA", FieldType::Logical, 1}}));
    EXPECT_EQ(lost, (std::map<QString, int>{{"COUNT", 1}})) << "123456 does not fit";
    EXPECT_EQ(before[NOTE], "poznámka c");
    here.session.close_all();
    EXPECT_FALSE(share.refused_a_rename);

    EXPECT_EQ(there.items().find(NAME, "a")->number(), 1);
    EXPECT_EQ(there.items().read(1)[COUNT], 7);
    EXPECT_EQ(there.items().read(2)[COUNT], 0);
    EXPECT_EQ(there.items().read(2)[NOTE], "poznámka c");
    EXPECT_FALSE(there.items().has_field(PRICE));
    // The row comes from the table before it was rebuilt, where its record had another number and
    // other columns, so saving it must fail.
    EXPECT_THROW(there.items().update(stale.set(COUNT, 1)), Error);
    // A share removes the old memo file, which those rows kept open, once they are gone.
    before = stale = Row();
    here.database.close_all();
    there.database.close_all();
    EXPECT_TRUE(folder.files().filter(NewTable::temporary_suffix).isEmpty()) << folder.files().join(' ').toStdString();
}

// A share keeps the name of a removed file that a station has open, and nobody may open or make it anew meanwhile: a
// station that finds its table gone lets go of it, so that the table can come back.
TEST_F(TableTest, AStationWhoseTableWasRemovedLetsGoOfItSoThatItCanBeMadeAnewOnAShare) {
    Table& mine = here.items();
    add_item(mine, "a");
    add_item(there.items(), "b");
    // With this station gone, only the first one keeps the removed file's name in use.
    there.database.close_all();
    const LikeAShare share;
    ASSERT_TRUE(QFile::remove(folder.path("ITEMS.DBF")));
    // The failed count is the moment when the station notices the loss and closes the file. Only
    // then can the table be made again under its name.
    EXPECT_ERROR_NAMING(mine.count(), "ITEMS.DBF");
    EXPECT_FALSE(QFileInfo::exists(folder.path("ITEMS.DBF"))) << "the name stays while the station has the file open";
    create_table(folder.path("ITEMS.DBF"), Schema::make(columns));
    add_item(there.items(), "c");
    // The reference taken before the removal goes on working, now with the new table, where "a"
    // and "b" no longer exist.
    EXPECT_EQ(names_of(mine.rows()), "c");
}

TEST_F(TableTest, OpeningATableOpensNoFileOnlyToLookAtIt) {
    add_item(here.items(), "a", 1, "poznámka");
    // The table is closed before the share begins to count, so that every open of the next read is
    // counted.
    here.database.close_all();
    const LikeAShare share;
    EXPECT_EQ(here.items().read(1)[NOTE], "poznámka");
    // As many opens as there are descriptors still open means that no file was opened and closed
    // again on the way.
    EXPECT_EQ(share.opens.at("ITEMS.DBF"), descriptors_of("ITEMS.DBF"));
    EXPECT_EQ(share.opens.at("ITEMS.FPT"), descriptors_of("ITEMS.FPT"));
}

// While a station has a table open, a share's client tells the old file's state by its name, and opens it, also after
// another computer put another file in its place, as a restore does: the restore tells the stations so through the log.
TEST_F(TableTest, OnAShareAStationSeesATableThatAnotherComputerPutInPlace) {
    LikeAShare share;
    add_item(there.items(), "a");
    here.database.close_all();
    // The copy holds only "a", so the "b" saved after it tells the old table from the restored
    // one.
    const QByteArray restored = folder.read("ITEMS.DBF");
    add_item(there.items(), "b");
    share.note_names(folder.path());
    {
        // The new file is first written into the staging folder, and commit then puts the files it
        // is given in place.
        FolderReplacement replacement(folder.path());
        write_file(replacement.staging() + "/ITEMS.DBF", restored);
        replacement.commit({"ITEMS.DBF"});
    }
    // From here the names answer for the old file, so the station cannot learn of the replacement
    // by looking at them.
    share.names_tell_open_files = true;
    EXPECT_EQ(names_of(there.items().rows()), "a");
    add_item(there.items(), "c");
    share.names_tell_open_files = false;
    there.database.close_all();
    // Finding "c" next to "a" shows that the append went into the restored file and not into the
    // one it replaced.
    EXPECT_EQ(names_of(here.items().rows()), "a c");
}

// A share's client lets the opens for reading of one computer with the same flags use one open of the server's, and
// the locks of each lie on it: closing one gives up the locks of all of them, and giving up a byte through one gives
// it up for all. So no station's lock may lie on an open that another open could share.
TEST_F(TableTest, NothingThatAStationLetGoOfStaysLockedOnAShareThatKeepsGivenUpLocks) {
    add_item(here.items(), "a");
    here.database.close_all();
    there.database.close_all();
    LikeAShare share;
    // Some steps call this themselves while they hold their locks, since after the step those
    // locks are gone and a wrong one would not show.
    const auto no_lock_shared = [] { EXPECT_EQ(locks_that_a_share_would_merge(), QStringList()); };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"coming first into the folder", [&] { here.items(); }},
        {"a save", [&] { add_item(here.items(), "b"); }},
        {"a transaction",
         [&] {
             Transaction transaction(here.session);
             here.items().update(here.items().read(1).set(COUNT, 2));
             add_item(here.items(), "c");
             no_lock_shared();
             transaction.commit();
         }},
        {"a record's lock", [&] { EXPECT_TRUE(here.items().lock_record(1)); }},
        {"the header's lock", [&] { EXPECT_TRUE(here.items().lock_header()); }},
        {"the whole table's lock", [&] { EXPECT_TRUE(here.items().lock_table()); }},
        {"an exclusive opening",
         [&] {
             here.session.close_all();
             here.session.open("X", "ITEMS", {.exclusive = true});
             no_lock_shared();
             here.session.close("x");
         }},
        {"reading", [&] { EXPECT_EQ(here.items().count(), here.items().record_count()); }},
        {"a consistent read",
         [&] {
             const ConsistentRead moment(here.session);
             EXPECT_EQ(here.items().count(), here.items().record_count());
             no_lock_shared();
         }},
        {"more sessions of the station",
         [&] {
             DataSession second(here.database);
             DataSession third(here.database);
             const Lock record = second.table(table).lock_record(2);
             EXPECT_TRUE(record);
             third.table(table);
             no_lock_shared();
         }},
        {"a station that only reads",
         [&] {
             TableStation reader(folder.path());
             reader.database.only_read(folder.path());
             EXPECT_EQ(reader.items().count(), here.items().record_count());
             no_lock_shared();
         }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        // The other station gives up its tables before each step, as the exclusive opening among
        // the steps would fail otherwise.
        there.session.close_all();
        EXPECT_NO_THROW(step());
        no_lock_shared();
        // After each step the other station must get a record, the whole table and an append.
        // Whatever the step left locked would refuse one of them.
        EXPECT_NO_THROW(EXPECT_TRUE(there.items().lock_record(1)));
        EXPECT_NO_THROW(EXPECT_TRUE(there.items().lock_table()));
        no_lock_shared();
        EXPECT_NO_THROW(add_item(there.items(), "d"));
    }
    EXPECT_EQ(share.given_up_through_reading, 0);
    // Only a log that nobody reads is begun anew.
    for (int i = 1; i <= 14; ++i)
        add_item(here.items(), "big", i, QString(1'000'000, 'x'));
    EXPECT_LT(QFileInfo(folder.path("VORN.LOG")).size(), 9'000'000);
}

TEST_F(TableTest, LeavesNothingBehind) {
    const QStringList before = folder.files();
    {
        // The file is opened outside the shared use of the folder. Neither reading it nor
        // appending to it may put a file beside it, which is checked while it is open and after it
        // is closed.
        const auto foreign = here.session.open_file("ITEMS", {.foreign = true});
        EXPECT_TRUE(foreign->is_empty());
        EXPECT_EQ(folder.files(), before);
        add_item(*foreign, "a");
    }
    EXPECT_EQ(folder.files(), before);

    add_item(here.items(), "b");
    add_item(there.items(), "c");
    here.database.close_all();
    // The station that leaves first must keep the engine's files, because the other still works
    // with them. They go with the last one.
    EXPECT_THAT(folder.files(), testing::Contains(testing::Truly(is_engine_file)));
    there.database.close_all();
    EXPECT_EQ(folder.files(), before);
}

}
}
