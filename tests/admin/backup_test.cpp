/*
 * Backs up and restores a whole test installation and compares the data folder byte by byte before
 * and after. A restore has to be all or nothing, so the tests feed it damaged, hostile and
 * oversized archives and then look for changed tables or leftover folders. Others bring in a
 * second station, which may be logged in, hold tables open or save during the backup. Answers to
 * questions are queued in the prompts before the call that asks them, and the last text shown
 * tells which way the call went.
 */
#include "admin/backup.h"
#include "admin/shared_record.h"
#include "dictionary/dod.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "frame/error_log.h"
#include "frame/structure_repair.h"
#include "frame/zip_zaloha.h"
#include "platform/base/files.h"
#include "platform/system/zip.h"
#include "support/printers.h"
#include "support/temp_folder.h"
#include "support/test_installation.h"
#include "support/time_limit.h"
#include "support/zip_entries.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <future>

namespace vorn {
namespace {

struct BackupTest : testing::Test, TestInstallation {
    // Closes the tables first, so that the files on disk are complete when they are read. A folder
    // is entered with empty content, so one that appears or vanishes also makes two snapshots
    // differ.
    std::map<QString, QByteArray> data_files() {
        station.database().close_all();
        std::map<QString, QByteArray> files;
        for (const QFileInfo& file : QDir(path("DATA")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (!is_engine_file(file.fileName()))
                files[file.fileName()] = file.isFile() ? read_file(file.filePath()) : QByteArray();
        return files;
    }
    // Queues the confirmation before the restore asks for it, so a test that expects a further
    // question has to queue that answer before calling this.
    BackupOutcome restore(const QString& name) {
        prompts.will_answer(Answer::Yes, "Obnovit data z této zálohy?");
        return restore_firm(kh, "ZAL", {name});
    }
    static void append_to(Kh& kh, const TableDeclaration& table) { kh.table(table).append(kh.table(table).blank()); }
};

TEST_F(BackupTest, RestoresTheSameBytesAndAnotherStationNotices) {
    // The slash in the name becomes an underscore, giving .._a.ZIP, so a typed name cannot lead
    // out of the backup folder.
    ASSERT_EQ(back_up_firm(kh, "ZAL", "../a"), BackupOutcome::Done);
    EXPECT_EQ(prompts.last_text(), "Záloha byla vytvořena. Byla uložena do souboru:\nZAL/.._a.ZIP");
    // With what the backup holds recorded in the folder.
    const auto before = data_files();

    auto other = second_station();
    // This row is added after the backup. The other station must count 0 rows afterwards through
    // the Kh it already had, so it may not go on using what it held of the table.
    append_to(other->kh, STR::table);
    // With this setting on, other logged-in users lead to a question, which is answered with Yes
    // here, and not to an outright refusal.
    station.settings.icfmul = true;
    prompts.will_answer(Answer::Yes, "Jsou přihlášení další uživatelé.");
    EXPECT_EQ(restore(".._a.ZIP"), BackupOutcome::Done);
    EXPECT_EQ(prompts.last_text(), "Rozbalení dat bylo dokončeno.");
    EXPECT_EQ(other->kh.table(STR::table).count(), 0);
    other.reset();
    EXPECT_TRUE(data_files() == before);
}

TEST_F(BackupTest, ARestoredBackupOfAnEarlierVersionLeavesNoRecordOfWhatAnotherHeldOrDeleted) {
    // A backup of this version records what it holds; the reindexing had listed a document that it removed.
    ASSERT_EQ(back_up_firm(kh, "ZAL", "a"), BackupOutcome::Done);
    write_file(path(QString("DATA/") + packed_out_file), "K_T00000001\r\n");
    // Makes sure the record exists before the restore, otherwise its absence afterwards would
    // prove nothing.
    ASSERT_TRUE(read_shared_record(kh, "DATA"));
    // A backup of an earlier version holds the tables alone.
    station.database().close_all();
    QStringList tables;
    for (const QString& file : QDir(path("DATA")).entryList({"*.DBF", "*.FPT"}, QDir::Files))
        tables << path("DATA/" + file);
    write_zip(path("ZAL/b.ZIP"), tables);

    EXPECT_EQ(restore("b.ZIP"), BackupOutcome::Done);
    EXPECT_FALSE(QFile::exists(path(QString("DATA/") + shared_record_file)));
    EXPECT_FALSE(QFile::exists(path(QString("DATA/") + packed_out_file)));
    // One of this version brings them back.
    EXPECT_EQ(restore("a.ZIP"), BackupOutcome::Done);
    EXPECT_TRUE(read_shared_record(kh, "DATA"));
}

TEST_F(BackupTest, AFolderThatCannotBeMadeLeavesTheBackupInTheStartFolderAndTheLogSaysWhy) {
    // A plain file takes the name of the backup folder, so the folder cannot be created and the
    // backup falls back to the start folder.
    write_file(path("JINAM"), "x");
    ASSERT_EQ(back_up_firm(kh, "JINAM", "a"), BackupOutcome::Done);
    EXPECT_EQ(prompts.last_text(), "Záloha byla vytvořena. Byla uložena do souboru:\na.ZIP");
    EXPECT_TRUE(error_log().contains("Soubor " + path("JINAM") + ": složku nelze vytvořit"))
        << error_log().toStdString();
}

TEST_F(BackupTest, ABadArchiveChangesNothing) {
    ASSERT_EQ(back_up_firm(kh, "ZAL", "a"), BackupOutcome::Done);
    const QByteArray good = read_file(path("ZAL/a.ZIP"));
    append_to(kh, STR::table);
    // A folder with the name of a table: an archive entry BLOCK.DBF cannot be written over it.
    // STR.DBF and NEW.DBF come earlier in that archive, so anything already put in place for them
    // has to be undone.
    QDir().mkpath(path("DATA/BLOCK.DBF"));
    const auto before = data_files();

    const TempFolder files;
    write_zip(files.path("blocked"),
              {files.write("STR.DBF", "x"), files.write("NEW.DBF", "x"), files.write("BLOCK.DBF", "x")});
    // Changes the name inside the finished archive. The substitutes have nine characters like
    // BLOCK.DBF, so the lengths and offsets stored in the archive stay right and only the name is
    // at fault.
    const auto renamed = [&](const char* name) { return files.read("blocked").replace("BLOCK.DBF", name); };
    QByteArray garbled = good;
    // The name is ten characters long, so the offset of 20 lands ten bytes behind it. The eight
    // bytes overwritten there leave the name and the length of the archive alone and damage only
    // what follows.
    garbled.replace(good.indexOf("UZAKAZ.DBF") + 20, 8, "garbled!");

    // In turn: an archive cut in half, one with damaged content, one with an entry that cannot be
    // put in place, and three whose names lead out of the folder.
    for (const QByteArray& archive : {good.left(good.size() / 2), garbled, files.read("blocked"), renamed("../OK.DBF"),
                                      renamed("..\\OK.DBF"), renamed("/tmp/_.DB")}) {
        write_file(path("ZAL/a.ZIP"), archive);
        EXPECT_EQ(restore("a.ZIP"), BackupOutcome::Failed);
        EXPECT_EQ(prompts.last_text(), "Chyba při obnovení ze zálohy - data nebyla obnovena !");
        EXPECT_TRUE(data_files() == before);
    }
    EXPECT_FALSE(prompts.has_shown("Rozbalení dat bylo dokončeno."));

    // An archive of a few kilobytes that declares gigabytes is refused by its name before anything is unpacked.
    write_file(path("ZAL/a.ZIP"), with_declared_size(good, "UZAKAZ.DBF", 0xF0000000));
    EXPECT_EQ(restore("a.ZIP"), BackupOutcome::Failed);
    // 0xF0000000 bytes are 3840 MB, and the message gives 3841 MB for the archive. The check goes
    // by the declared sizes, so the disk is not filled first.
    EXPECT_TRUE(prompts.has_shown("a.ZIP: by se z 1 MB rozbalil na 3841 MB"))
        << prompts.texts().join("\n").toStdString();
    EXPECT_TRUE(data_files() == before);
    // Only the folder made by the test may be left; a working folder of a failed restore would
    // show up here.
    EXPECT_EQ(QDir(path("DATA")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"BLOCK.DBF"});
}

TEST_F(BackupTest, AnArchiveOfManyEntriesRestoresInTimeThatGrowsWithTheirNumber) {
    // Enough entries to expose quadratic work: comparing each entry with all earlier ones would
    // take about 200 million steps.
    constexpr int entries = 20'000;
    const TempFolder files;
    QStringList names;
    for (int index = 0; index < entries; ++index) {
        QFile file(files.path(QString("F%1.INI").arg(index, 5, 10, QChar(u'0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(index)) > 0); // Unsynced: quick.
        names << file.fileName();
    }
    write_zip(path("big.zip"), names);

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(ZipZaloha(kh, "DATA", "big.zip").obnov_ze_zalohy());
    const qint64 elapsed = timer.elapsed();
    RecordProperty("milliseconds", int(elapsed));
    EXPECT_WITHIN_TIME_LIMIT(elapsed, 30'000);
    EXPECT_EQ(read_file(path("DATA/F19999.INI")), "19999");
    // The working files of the restore have to be gone once it has succeeded.
    EXPECT_TRUE(QDir(path("DATA")).entryList({"OBNOVA.*"}, QDir::AllEntries).isEmpty());
}

TEST_F(BackupTest, AFailedOrRefusedBackupKeepsTheLastOne) {
    QDir().mkpath(path("ZAL"));
    // The existing file is a.zip while the backup is asked for as A, so the question about
    // overwriting must come up whatever the case of the letters.
    write_file(path("ZAL/a.zip"), "old");
    prompts.will_answer(Answer::No, "přepsat");
    EXPECT_EQ(back_up_firm(kh, "ZAL", "A"), BackupOutcome::Refused);

    // The data folder does not exist, so the backup fails after the user has agreed to overwrite.
    // The old archive may therefore not be removed before the new one is complete.
    station.use_data_folder("GONE");
    prompts.will_answer(Answer::Yes, "přepsat");
    EXPECT_EQ(back_up_firm(kh, "ZAL", "A"), BackupOutcome::Failed);

    const auto other = second_station();
    station.settings.icfmul = false;
    EXPECT_EQ(back_up_firm(kh, "ZAL", "A"), BackupOutcome::Refused);
    EXPECT_EQ(prompts.last_text(), "Nelze provést zálohu. Jsou přihlášení další uživatelé:\n\nPC2 # eva\n");
    EXPECT_EQ(read_file(path("ZAL/a.zip")), "old");
}

TEST_F(BackupTest, HoldsNoHalfOfAnotherStationsSave) {
    const auto other = second_station();
    std::atomic<bool> done = false;
    const auto saving = std::async(std::launch::async, [&] {
        while (!done) {
            // Each transaction adds one row to both tables, so a copy taken between two saves has
            // equal counts, and one taken in the middle of a save does not.
            Transaction transaction(other->kh.session());
            append_to(other->kh, STR::table);
            append_to(other->kh, UZAKAZ::table);
            transaction.commit();
        }
    });
    // Has to be declared after the future. Locals are destroyed in reverse order, so the flag is
    // set before the future's destructor waits for the thread; the other way round, the test would
    // hang, also when an assertion leaves it early.
    const auto stop = qScopeGuard([&] { done = true; });
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(ZipZaloha(kh, "DATA", "a.zip").vytvor_zalohu());
        const TempFolder copy;
        extract_zip(path("a.zip"), copy.path());
        EXPECT_EQ(kh.session().open_file(copy.path("STR"))->count(),
                  kh.session().open_file(copy.path("UZAKAZ"))->count());
    }
}

TEST_F(BackupTest, WarnsOfOlderStructures) {
    // Stores an older structure version before the backup, so the restored data brings it back and
    // the restore ends with the advice to repair.
    kh.save_only_row(DOD::table, kh.dod().set(DOD::VER_STRU, 33));
    back_up_firm(kh, "ZAL", "a");
    restore("a.ZIP");
    EXPECT_EQ(prompts.last_text(), "Proveďte opravu struktur v nabídce SPRÁVA.");
}

TEST_F(BackupTest, NamesAndListsFollowTheFirmsSettings) {
    EXPECT_EQ(BackupNaming::of_firm(kh).name, "ZAL_VORN");
    // The number has seven digits and is padded to eight. The time switch adds the working date
    // and time, and the last field names the folder.
    kh.save_only_row(DOD::table, kh.dod().set(DOD::DICO, 4567890).set(DOD::DZALCAS, true).set(DOD::DZALDATA, "Z"));
    const auto naming = BackupNaming::of_firm(kh);
    // An IČO keeps its leading zero in the name.
    EXPECT_EQ(naming.name, "04567890_20140115_1000");

    QDir().mkpath(path("Z"));
    // Lacks the prefix of the firm's number, so it must not be listed.
    write_file(path("Z/999.zip"), "");
    // One file more than the list holds. Newest come first, so day 26 leads and day 1 drops out;
    // sorted by name, _9 would stand at one end.
    for (int day = 1; day <= 26; ++day) {
        QFile file(path(QString("Z/04567890_%1.ZIP").arg(day)));
        file.open(QIODevice::WriteOnly);
        file.setFileTime(DateTime(Date(2014, 1, day)).to_qdatetime(), QFile::FileModificationTime);
    }
    const auto listed = nacti_zalohy(kh, naming.folder, naming.prefix);
    ASSERT_EQ(listed.size(), 25u);
    EXPECT_EQ(listed.front().name, "04567890_26.ZIP");
    EXPECT_EQ(listed.back().name, "04567890_2.ZIP");
}
TEST_F(BackupTest, TheBackupWithoutADialogTakesTheCompanyNumberEvenWhenZero) {
    struct OneWindow final : OpenWindows {
        std::vector<Window> open_windows() const override { return {{2, {}, "FMPOKL", true}}; }
    };
    station.plug<OpenWindows>(std::make_shared<OneWindow>());
    EXPECT_FALSE(zaloha_aut(kh));
    EXPECT_EQ(prompts.last_text(), "Nejprve uzavřete všechny okna aplikace !");

    // With the second argument the open window no longer stops the backup. The repeated call meets
    // the 0.ZIP of the first one and still succeeds under the same name.
    EXPECT_TRUE(zaloha_aut(kh, true));
    EXPECT_TRUE(zaloha_aut(kh, true));
    EXPECT_EQ(prompts.last_text(), "Záloha byla vytvořena. Byla uložena do souboru:\nZAL/0.ZIP");

    const auto other = second_station();
    // Unlike the restore, this backup refuses while others are logged in even with the setting on,
    // and asks nothing.
    station.settings.icfmul = true;
    EXPECT_FALSE(zaloha_aut(kh, true));
    EXPECT_EQ(prompts.last_text(), "Nelze provést zálohu. Jsou přihlášení další uživatelé:\n\nPC2 # eva\n");
}

}
}
