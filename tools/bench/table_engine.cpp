// The measures of the table engine: tag-build, seek, commit and scan.

#include "bench.h"
#include "dictionary/hlaknif.h"
#include "journal.h"
#include "platform/base/paths.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/transaction.h"
#include "sqlite.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace vorn {
namespace {

using HLAKNIF::DID;

/// The same large journal in a table and in SQLite.
struct BothJournals {
    BothJournals() { add_table("HLAKNIF", large_journal()); }

    Table& journal() { return session.table(HLAKNIF::table); }
    Table& add_table(const QString& name, int lines) {
        create_table(folder.path(name + ".DBF"), Schema::make(HLAKNIF::columns));
        Table& table = session.open(name, name);
        fill_journal(table, lines);
        sqlite.copy(name, table);
        return table;
    }
    void build_tags() {
        journal().find(DID, "");
        sqlite.run("CREATE INDEX by_document ON HLAKNIF (DID)");
    }

    TempFolder folder;
    Paths paths{folder.path()};
    Database database{paths};
    DataSession session{database};
    Sqlite sqlite{folder.path("reference.db")};
};

const Measure tag_build("tag-build", [] {
    BothJournals both;
    constexpr int runs = 3;
    int indexes = 0;
    return in_turns(
        [&] {
            Database fresh(both.paths);
            require_agreement(DataSession(fresh).table(HLAKNIF::table).find(DID, journal_document(0)).has_value());
        },
        [&] { both.sqlite.run(QString("CREATE INDEX by_document_%1 ON HLAKNIF (DID)").arg(++indexes)); }, runs);
});

/// Each read stands alone on both sides, and so finds out whether somebody else has written meanwhile.
const Measure seek("seek", [] {
    const int reads = sized(100'000, 1'000);
    constexpr int stride = 7919;
    BothJournals both;
    both.build_tags();
    std::vector<QString> keys;
    for (int i = 0; i < reads; ++i)
        keys.push_back(journal_document(i * stride % large_journal()));

    Decimal our_sum;
    qint64 their_sum = 0;
    const Table& journal = both.journal();
    Sqlite::Statement select(both.sqlite, "SELECT MD FROM HLAKNIF WHERE DID = ? LIMIT 1");
    const Timing timing = in_turns(
        [&] {
            for (const QString& key : keys)
                our_sum += journal.find(DID, key).value()[HLAKNIF::MD];
        },
        [&] {
            for (const QString& key : keys) {
                select.bind({key}).step();
                their_sum += sqlite3_column_int64(select.handle(), 0);
            }
            sqlite3_reset(select.handle());
        });
    require_agreement(our_sum == Decimal::from_units(their_sum, 2));
    return timing;
});

/// A hundred saves, each of which raises a counter in one table and appends to four others.
const Measure commit("commit", [] {
    const int saves = sized(100, 5);
    const int small_table = sized(1000, 50);
    BothJournals both;
    both.build_tags();
    Table& counters = both.add_table("COUNTERS", 1);
    const std::vector<Table*> tables = {&both.journal(), &both.add_table("DOCUMENTS", small_table),
                                        &both.add_table("OPERATIONS", small_table),
                                        &both.add_table("PAIRINGS", small_table)};
    std::vector<Sqlite::Statement> inserts;
    for (const Table* table : tables)
        inserts.push_back(both.sqlite.insertion(table->alias(), *table->schema()));
    Sqlite::Statement raise(both.sqlite, "UPDATE COUNTERS SET OBDOBI = OBDOBI + 1");

    int our_line = large_journal();
    int their_line = large_journal();
    return in_turns(
        [&] {
            for (int save = 0; save < saves; ++save, ++our_line) {
                Transaction transaction(both.session);
                counters.update(counters.read(1).add(HLAKNIF::OBDOBI, 1));
                for (Table* table : tables)
                    table->append(journal_line(*table, our_line));
                transaction.commit();
            }
        },
        [&] {
            for (int save = 0; save < saves; ++save, ++their_line) {
                both.sqlite.run("BEGIN");
                raise.step();
                for (Sqlite::Statement& insert : inserts)
                    insert.bind(journal_line(counters, their_line)).step();
                both.sqlite.run("COMMIT");
            }
        });
});

/// Kilobytes of a line of /proc/self/status, such as "VmHWM".
qint64 memory_kb(const QByteArray& name) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

Decimal debit_sum(const QString& folder) {
    const Paths paths(folder);
    Database database(paths);
    DataSession session(database);
    Decimal sum;
    session.table(HLAKNIF::table).scan([&](const Row& line) { sum += line[HLAKNIF::MD]; });
    return sum;
}

/// `bench scan-alone FOLDER` scans the journal there in a process of its own and prints its peak memory in kB.
const BenchCommand scan_alone("scan-alone", [](const QStringList& arguments) {
    debit_sum(arguments.value(0));
    std::printf("%lld\n", static_cast<long long>(memory_kb("VmHWM")));
});

/// Sums a column over every row, as a listing does. A scan must not hold the table in memory, so the peak memory of
/// a program that does nothing else goes to the error output.
const Measure scan("scan", [] {
    BothJournals both;
    Decimal our_sum;
    qint64 their_sum = 0;
    const Timing timing = in_turns([&] { our_sum = debit_sum(both.folder.path()); },
                                   [&] {
                                       Sqlite::Statement sum(both.sqlite, "SELECT SUM(MD) FROM HLAKNIF");
                                       sum.step();
                                       their_sum = sqlite3_column_int64(sum.handle(), 0);
                                   });
    require_agreement(our_sum == Decimal::from_units(their_sum, 2));

    QProcess alone;
    alone.start(QCoreApplication::applicationFilePath(), {"scan-alone", both.folder.path()});
    alone.waitForFinished(-1);
    std::fprintf(stderr, "scan: a program that only scans peaks at %lld kB\n",
                 alone.readAllStandardOutput().trimmed().toLongLong());
    return timing;
});

}
}
