#include "support/child_program.h"
#include "table_fixture.h"

#include <QCoreApplication>
#include <random>
#include <thread>

namespace vorn {
namespace {

using namespace ITEMS;

struct StationsTest : TableFixture {
    void start(ChildProgram& station) const {
        ASSERT_TRUE(station.start(QCoreApplication::applicationDirPath() + "/counting_station", {folder.path()},
                                  ChildProgram::Errors::forwarded));
        ASSERT_TRUE(station.wait_for_output(120'000));
    }
    void kill(ChildProgram& station) {
        EXPECT_TRUE(station.running()) << "A station has failed by itself.";
        station.kill();
        station.wait_for_finished(-1);
        for (const QByteArray& line : station.read_output().split('\n'))
            if (!line.isEmpty())
                confirmed.push_back(line.toInt());
    }
    /// Returns the counter.
    static int check_books(DataSession& session) {
        const Table& drawn = session.table(table);
        const Table& fourths = session.table(elsewhere);
        const ConsistentRead moment(session);
        const int counter = session.table(second).read(1)[COUNT];
        EXPECT_EQ(drawn.count([](const Row& row) { return row[COUNT] == row.number(); }), counter);
        EXPECT_EQ(drawn.record_count(), counter);
        EXPECT_EQ(fourths.count(), counter / 4);
        EXPECT_FALSE(drawn.find(COUNT, counter + 1));
        EXPECT_EQ(drawn.find(COUNT, counter).value()[NOTE], QString::number(counter));
        return counter;
    }

    std::vector<int> confirmed;
};

TEST_F(StationsTest, FourProcessesKilledAtRandomLoseNoRowAndRepeatNoNumber) {
    add_item(here.session.table(second), "counter");
    here.database.close_all();
    // The stations save without a pause, and on a busy file server a station that waits for the hold may be let in
    // only seconds after another let go of it; the test's reads wait for it as long as the stations wait for a turn.
    here.database.set_patience(std::chrono::minutes(1));
    std::mt19937 random(4);
    // A slow machine may run fewer rounds: each ends with a recovery, and the books are checked at the end.
    const int rounds = qEnvironmentVariableIntValue("VORN_STATION_ROUNDS") > 0
                           ? std::min(qEnvironmentVariableIntValue("VORN_STATION_ROUNDS"), 4)
                           : 4;
    for (int round = 0; round < rounds; ++round) {
        ChildProgram stations[4];
        for (ChildProgram& station : stations)
            start(station);
        for (int kills = 0; kills < 10; ++kills) {
            for (int reads = random() % 5; reads >= 0; --reads)
                check_books(here.session);
            ChildProgram& victim = stations[random() % std::size(stations)];
            kill(victim);
            start(victim);
        }
        // With nobody left in the folders, the next round begins with a recovery.
        here.database.close_all();
        for (ChildProgram& station : stations)
            kill(station);
    }

    std::ranges::sort(confirmed);
    EXPECT_EQ(std::ranges::adjacent_find(confirmed), confirmed.end());
    EXPECT_LE(confirmed.back(), check_books(there.session));
}

// Stations save over two folders while new stations read both inside one consistent read, opening the tables as they
// go, in either order: each read sees every save whole or not at all.
TEST_F(StationsTest, NewStationsReadingTwoFoldersAtOneMomentSeeNoHalfSave) {
    using namespace std::chrono_literals;
    for (const auto& declared : {second, elsewhere})
        add_item(here.session.table(declared), "counter");
    here.database.close_all();
    ChildProgram stations[2];
    for (ChildProgram& station : stations) {
        ASSERT_TRUE(station.start(QCoreApplication::applicationDirPath() + "/counting_station",
                                  {folder.path(), "--both"}, ChildProgram::Errors::forwarded));
        ASSERT_TRUE(station.wait_for_output(120'000));
    }
    QStringList halves;
    int first_counter = -1;
    int last_counter = -1;
    for (int read = 0; read < 300; ++read) {
        TableStation reader(folder.path());
        reader.database.set_patience(1min);
        const ConsistentRead moment(reader.session);
        const auto seen = [&](const TableDeclaration& declared) {
            const Table& rows = reader.session.table(declared);
            last_counter = rows.read(1)[COUNT];
            return QString("%1 rows, counter %2").arg(rows.record_count()).arg(last_counter);
        };
        const QString first = seen(read % 2 == 0 ? second : elsewhere);
        std::this_thread::sleep_for(1ms); // A save or two between.
        const QString then = seen(read % 2 == 0 ? elsewhere : second);
        if (first != then)
            halves << QString("read %1: %2 against %3").arg(read).arg(first, then);
        if (first_counter < 0)
            first_counter = last_counter;
    }
    for (ChildProgram& station : stations) {
        EXPECT_TRUE(station.running()) << "A station has failed by itself.";
        station.kill();
        station.wait_for_finished(-1);
    }
    EXPECT_GT(last_counter, first_counter + 10) << "The stations saved too little meanwhile.";
    EXPECT_TRUE(halves.isEmpty()) << halves.size() << " half saves, " << halves.join("; ").left(500).toStdString();
}

}
}
