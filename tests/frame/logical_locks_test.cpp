/*
 * Checks the lock that kh.z_flock puts on a whole table by writing its holder into the KH_LOCK
 * table. Two stations over the same files compete for it, and further windows, child processes and
 * a movable clock add the cases of twins, crashes and expiry. A Lock holds as long as its object
 * lives, so assigning an empty one releases it, and one taken inside an EXPECT is gone at the end
 * of that statement. Where KH_LOCK does not exist, z_flock locks the table itself.
 */
#include "dictionary/hlaknif.h"
#include "dictionary/kh_lock.h"
#include "dictionary/pokladna.h"
#include "frame/stations_registry.h"
#include "platform/base/files.h"
#include "support/child_program.h"
#include "support/printers.h"
#include "support/test_installation.h"
#include "support/time_limit.h"

#include <QCoreApplication>

namespace vorn {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// For tries whose refusal is expected and should not put a message before the user.
constexpr LockOptions quiet{.quiet = true};

struct LogicalLock : testing::Test, TestInstallation {
    // Made once the installation in the base class is ready, since it works on the same files.
    std::unique_ptr<TestStation> other = second_station();
};

TEST_F(LogicalLock, RefusesAnotherStationByNamingTheHolderUntilReleased) {
    Lock lock = kh.z_flock(POKLADNA::table);
    ASSERT_TRUE(lock);

    EXPECT_FALSE(other->kh.z_flock(POKLADNA::table));
    EXPECT_EQ(other->prompts.last_text(), "Soubor POKLADNA má zamčený uživatel č. 1.\nJméno uživatele: \n"
                                          "Od: 15.01.2014 10:00:00\nNa stanici: PC1 # JANA.\n\n"
                                          "Počkejte, až tam práci dokončí, a zkuste to znovu, nebo požádejte "
                                          "stanici PC1 # JANA o ukončení rozpracované práce.");
    EXPECT_TRUE(other->kh.z_flock(HLAKNIF::table));

    lock = {};
    EXPECT_TRUE(other->kh.z_flock(POKLADNA::table));
    // Three locks were taken on two tables, and two rows remain: a released row stays with its
    // station blanked, and the next lock on that table uses it again.
    EXPECT_EQ(kh.table(KH_LOCK::table).count(), 2);
    EXPECT_EQ(kh.table(KH_LOCK::table).find_all(KH_LOCK::STANICE, "").size(), 2u);
}

TEST_F(LogicalLock, ItsHolderMayTakeItAgainButNeitherAnotherWindowNorATwinProgram) {
    const Lock outer = kh.z_flock(POKLADNA::table);
    // The same file under another alias counts as the same table, and its own holder is let in
    // again.
    EXPECT_TRUE(kh.z_flock(kh.session().open("JINAK", "DATA/POKLADNA")));

    // Shares the station but has a session of its own, so it counts as a stranger; so does a
    // second program under the same station name.
    Kh window(station);
    EXPECT_FALSE(window.z_flock(POKLADNA::table, quiet));
    EXPECT_FALSE(second_station(station.name())->kh.z_flock(POKLADNA::table, quiet));
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(LogicalLock, IsLostAfterFiveMinutesAndThenNotClearedByItsFormerHolder) {
    Lock old = kh.z_flock(POKLADNA::table);
    // At exactly 300 seconds the lock still holds. The next try may wait up to three seconds,
    // which takes it past the limit.
    clock.advance(300);
    EXPECT_FALSE(other->kh.z_flock(POKLADNA::table, quiet));
    const Lock taken = other->kh.z_flock(POKLADNA::table, {.patience = std::chrono::seconds(3)});
    EXPECT_TRUE(taken);

    EXPECT_FALSE(kh.z_flock(POKLADNA::table, quiet));
    // The row belongs to the other station by now, so the late release must leave it alone; the
    // refusal below shows that it does.
    old = {};
    EXPECT_FALSE(kh.z_flock(POKLADNA::table, quiet));
}

TEST_F(LogicalLock, ARowLeftByOurOwnCrashIsTakenAtOnce) {
    // Imitates what a crash leaves behind: a fresh row with our own user, station and session
    // number. The other station must respect it, while we are recognised as its holder and need
    // not wait for it to expire.
    Table& rows = kh.table(KH_LOCK::table);
    rows.append(rows.blank()
                    .set(KH_LOCK::SOUBOR, "POKLADNA")
                    .set(KH_LOCK::UZIVATEL, 1)
                    .set(KH_LOCK::STANICE, "PC1 # JANA")
                    .set(KH_LOCK::DS, kh.session().number())
                    .set(KH_LOCK::CAS, kh.now()));
    EXPECT_FALSE(other->kh.z_flock(POKLADNA::table, quiet));
    EXPECT_TRUE(kh.z_flock(POKLADNA::table));
}

TEST_F(LogicalLock, AStationWhoseProgramEndedLeavesItsLockAndItsEntryAtOnce) {
    ChildProgram holder;
    ASSERT_TRUE(holder.start(QCoreApplication::applicationDirPath() + "/station_holder", {path(), "PC7 # petr"}));
    ASSERT_TRUE(holder.wait_for_output(wait_limit(60'000))) << holder.read_errors().toStdString();
    // The child reports when it holds the lock; trying earlier could find the table still free.
    ASSERT_EQ(holder.read_output().trimmed(), "ready");

    EXPECT_FALSE(kh.z_flock(POKLADNA::table));
    EXPECT_THAT(prompts.last_text().toStdString(), HasSubstr("požádejte stanici PC7 # PETR"));
    EXPECT_TRUE(other_stations(kh).contains("PC7 # petr"));

    // Killed, the process has no chance to release anything. Its lock must still be free at once,
    // without the five minutes, and its entry must go from the register of stations.
    holder.kill();
    ASSERT_TRUE(holder.wait_for_finished(wait_limit(60'000)));
    EXPECT_TRUE(kh.z_flock(POKLADNA::table, quiet));
    EXPECT_EQ(other_stations(kh), QStringList{"PC2 # eva"});
    EXPECT_TRUE(kh.table(STANICE::table).find(STANICE::STANICE, "PC7 # petr") == std::nullopt);
}

TEST_F(LogicalLock, StaysOutsideTheTransaction) {
    Lock lock;
    {
        // Never committed, so it is undone at the end of the block. The lock row must survive
        // that, or the other station could get in while the Lock is still held.
        const Transaction abandoned(kh.session());
        lock = kh.z_flock(POKLADNA::table);
        EXPECT_FALSE(other->kh.z_flock(POKLADNA::table, quiet));
    }
    EXPECT_FALSE(other->kh.z_flock(POKLADNA::table, quiet));
}

TEST_F(LogicalLock, IsNotTakenWhileTheLockTableIsInUseAndLocksTheTableWithoutOne) {
    // Held exclusively, the lock table cannot be written by the other station, so its request is
    // refused even though nobody has locked POKLADNA.
    kh.session().open("ZAMKY", "DATA/KH_LOCK", {.exclusive = true});
    EXPECT_FALSE(other->kh.z_flock(POKLADNA::table));
    kh.session().close_all();

    remove_file(path("DATA/KH_LOCK.DBF"));
    const Lock lock = kh.z_flock(POKLADNA::table);
    EXPECT_TRUE(lock);
    // A single try, so the expected refusal comes without a long wait.
    other->kh.session().set_lock_retries(1, {});
    EXPECT_FALSE(other->kh.z_flock(POKLADNA::table, quiet));
    EXPECT_THAT(other->prompts.last_text().toStdString(), HasSubstr("POKLADNA se nepodařilo uzamknout"));
}

TEST_F(LogicalLock, WithoutALockTableARecordLockedInsideItOutlivesIt) {
    remove_file(path("DATA/KH_LOCK.DBF"));
    Lock whole = kh.z_flock(POKLADNA::table);
    ASSERT_TRUE(whole);
    const Lock record = kh.table(POKLADNA::table).lock_record(1);
    ASSERT_TRUE(record);
    // Gives up the table but not record 1, which was locked separately: the other station is still
    // refused record 1 and gets record 2.
    whole = {};

    other->kh.session().set_lock_retries(1, {});
    EXPECT_FALSE(other->kh.table(POKLADNA::table).lock_record(1));
    EXPECT_TRUE(other->kh.table(POKLADNA::table).lock_record(2));
}

TEST_F(LogicalLock, RacingProcessesNeverBothGetIt) {
    // Each racer counts in a plain file while it holds the lock, so two at once would lose a count.
    write_file(path("count"), "0");
    std::array<ChildProgram, 4> racers;
    // PC5 appears twice on purpose, so that two programs with the same station name race as well.
    const QStringList names{"PC3", "PC4", "PC5", "PC5"};
    for (size_t racer = 0; racer < racers.size(); ++racer)
        ASSERT_TRUE(
            racers[racer].start(QCoreApplication::applicationDirPath() + "/lock_racer", {path(), names[racer], "50"}));
    for (ChildProgram& racer : racers) {
        ASSERT_TRUE(racer.wait_for_finished(wait_limit(60'000)));
        EXPECT_EQ(racer.exit_code(), 0) << racer.read_errors().toStdString();
    }
    // Four racers with 50 rounds each make 200; a smaller number would mean that two held the lock
    // together.
    EXPECT_EQ(read_file(path("count")), "200");
    // One row for the one table: the racers must not have added a second row for it when they
    // started together.
    EXPECT_EQ(kh.table(KH_LOCK::table).count(), 1);
}

}
}
