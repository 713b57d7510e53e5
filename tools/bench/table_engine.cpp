// The measures of the table engine: tag-build, seek and commit.

#include "bench.h"
#include "dictionary/hlaknif.h"
#include "journal.h"
#include "platform/base/paths.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/transaction.h"
#include "sqlite.h"
#include "support/temp_folder.h"

namespace vorn {
namespace {

using HLAKNIF::DID;

/// The same large journal in a table and in SQLite.
struct BothJournals {
    BothJournals() { add_table("HLAKNIF", large_journal); }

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
    return best_in_turns(
        [&] {
            Database fresh(both.paths);
            require_agreement(DataSession(fresh).table(HLAKNIF::table).find(DID, journal_document(0)).has_value());
        },
        [&] { both.sqlite.run(QString("CREATE INDEX by_document_%1 ON HLAKNIF (DID)").arg(++indexes)); }, runs);
});

/// Each read stands alone on both sides, and so finds out whether somebody else has written meanwhile.
const Measure seek("seek", [] {
    constexpr int reads = 100'000;
    constexpr int stride = 7919;
    BothJournals both;
    both.build_tags();
    std::vector<QString> keys;
    for (int i = 0; i < reads; ++i)
        keys.push_back(journal_document(i * stride % large_journal));

    Decimal our_sum;
    qint64 their_sum = 0;
    const Table& journal = both.journal();
    Sqlite::Statement select(both.sqlite, "SELECT MD FROM HLAKNIF WHERE DID = ? LIMIT 1");
    const Timing timing = best_in_turns(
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
    constexpr int saves = 100;
    constexpr int small_table = 1000;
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

    int our_line = large_journal;
    int their_line = large_journal;
    return best_in_turns(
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

}
}
