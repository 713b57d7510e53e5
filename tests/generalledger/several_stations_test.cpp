/*
 * Runs posting_station as separate processes on one firm, kills and restarts one picked by dice
 * twelve times, and then checks the books. A station prints a document's identity after its
 * commit, so an identity read from it is a promise that the tables must keep. Between the kills
 * this process reads trial balances from the same firm. After each of those kills it moves the
 * shared clock, so that the locks of the dead run out and the others can go on.
 */
#include "dictionary/pokladna.h"
#include "generalledger/trial_balance.h"
#include "support/books_check.h"
#include "support/child_program.h"
#include "support/test_installation.h"
#include "support/time_limit.h"

#include <QCoreApplication>
#include <QThread>
#include <gmock/gmock.h>
#include <random>

namespace vorn {
namespace {

/// Four stations post into one firm while this one reads trial balances, and stations die in the middle of saves.
struct SeveralStations : testing::Test, TestInstallation {
    void start(ChildProgram& station, int number) const {
        ASSERT_TRUE(station.start(QCoreApplication::applicationDirPath() + "/posting_station",
                                  {path(), QString::number(number)}, ChildProgram::Errors::forwarded));
    }

    void take_confirmed(ChildProgram& station) {
        for (const QByteArray& line : station.read_output().split('\n'))
            if (!line.isEmpty())
                confirmed << QString::fromLatin1(line);
    }

    void kill(ChildProgram& station) {
        EXPECT_TRUE(station.running()) << "A station has stopped by itself.";
        station.kill();
        station.wait_for_finished(-1);
        // The output is taken after the end of the process, so that identities printed right up to
        // the kill are counted too.
        take_confirmed(station);
    }

    /// A dead station's logical locks hold for five minutes, so the living ones are let past them.
    void move_clock_on() {
        // 301 is one second more than the five minutes. The number has to grow, as a station
        // ignores an earlier time; a file caught empty between truncation and writing reads as 0
        // and changes nothing.
        clock_seconds += 301;
        QFile file(path("CLOCK"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::number(clock_seconds));
    }

    /// Both sides of every trial balance agree, whatever the stations are doing meanwhile.
    void read_trial_balance() {
        using namespace PREDVAHA;
        const TrialBalance report{.bounds = {.obdobi = 201401}, .analytic = true};
        const MemoryRows rows = report.rows(kh);
        Decimal md, dal;
        for (const Row& row : rows.rows()) {
            md += row[POHYBMMD];
            dal += row[POHYBMDAL];
        }
        EXPECT_EQ(md, dal) << "after " << confirmed.size() << " documents";
        ++balances_read;
    }

    QStringList confirmed;
    qint64 clock_seconds = 0;
    int balances_read = 0;
};

TEST_F(SeveralStations, KilledStationsLoseNoConfirmedDocumentAndLeaveTheBooksTrue) {
    kh.session().close_all();
    std::mt19937 dice(12);
    ChildProgram stations[4];
    for (int number = 0; number < 4; ++number)
        start(stations[number], number);

    for (int kills = 0; kills < 12; ++kills) {
        // The count runs down to 0 inclusive, so a round reads from one to four times.
        for (int reads = static_cast<int>(dice() % 4); reads >= 0; --reads) {
            QThread::msleep(dice() % 300);
            read_trial_balance();
        }
        const int victim = static_cast<int>(dice() % 4);
        kill(stations[victim]);
        move_clock_on();
        start(stations[victim], victim);
    }
    for (ChildProgram& station : stations)
        kill(station);
    kh.session().close_all();

    EXPECT_GT(confirmed.size(), 20);
    EXPECT_GT(balances_read, 12);
    const Table& documents = kh.table(POKLADNA::table);
    std::set<int> numbers;
    for (const Row& row : documents.rows())
        EXPECT_TRUE(numbers.insert(row[POKLADNA::CVUPO]).second) << "number " << int(row[POKLADNA::CVUPO]) << " twice";
    // The check goes one way: a station killed between its commit and its print leaves a document
    // that nobody confirmed, and that is allowed.
    for (const QString& id : confirmed)
        EXPECT_TRUE(documents.find(POKLADNA::ID, id)) << "confirmed " << id.toStdString() << " is missing";
    read_trial_balance();
    EXPECT_TRUE(books_are_true(kh));
}

}
}
