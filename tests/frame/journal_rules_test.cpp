/*
 * Checks the rule that a write to the HLAKNIF journal must leave each operation it touches with
 * equal MD and DAL totals and an account on its lines. The starting rows come in through a
 * separate Database that does not apply the rule, so an unbalanced operation can be there from the
 * beginning. Each test then runs a list of named writes on the same journal: refused ones must
 * throw Bug and change nothing, while accepted ones build on each other.
 */
#include "dictionary/hlaknif.h"
#include "platform/base/error.h"
#include "support/test_installation.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

using namespace HLAKNIF;

/// Operation "A" of two lines that balance, and "OLD", which an older program left unbalanced.
struct JournalRules : testing::Test, TestInstallation {
    // The three lines become records 1, 2 and 3 in this order, and the tests address them by these
    // numbers through stored().
    JournalRules() {
        // Written as by another program, which keeps no rule of ours.
        Database other_program(kh.paths());
        DataSession session(other_program);
        Table& written = session.open("HLAKNIF", kh.station().path_of(table));
        for (const Row& row : {line("A", 21100, 100, 0), line("A", 31100, 0, 100), line("OLD", 21100, 7, 0)})
            written.append(written.blank().copy_from(row));
    }

    Table& journal() { return kh.table(table); }
    Row line(const QString& operation, int account, const Decimal& md, const Decimal& dal) {
        return journal().blank().set(ID_OPERACE, operation).set(UCET, account).set(MD, md).set(DAL, dal);
    }
    void append(const Row& row) { journal().append(row); }
    Row stored(RecordNumber number) { return journal().read(number); }
    QStringList as_text() {
        QStringList lines;
        journal().scan([&](const Row& row) {
            lines << row[ID_OPERACE].trimmed() + " " + QString::number(row[UCET]) + " " + row[MD].to_text() + " " +
                         row[DAL].to_text();
        });
        return lines;
    }
    // An exclusive open needs the file closed everywhere, so the session's tables are closed
    // first. They are closed again at the end, so that the next journal() opens the table in the
    // usual shared way.
    void replace_with(const std::vector<Row>& rows) {
        kh.session().close_all();
        OpenMode exclusive;
        exclusive.exclusive = true;
        kh.session().open("WHOLE", kh.station().path_of(table), exclusive).replace_rows(rows);
        kh.session().close_all();
    }
};

TEST_F(JournalRules, EveryKindOfWriteThatLeavesAnOperationUnbalancedOrALineWithoutAnAccountIsRefused) {
    // The writes are kept as functions and run later, so stored() reads the rows as they are at
    // that moment.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"a lone line, outside a transaction", [&] { append(line("B", 21100, 5, 0)); }},
        {"a line added to a balanced operation",
         [&] {
             // Operation A would stand at 105 against 100. The exception leaves the transaction
             // uncommitted, so the added line disappears with it.
             Transaction transaction(kh.session());
             append(line("A", 21100, 5, 0));
             transaction.commit();
         }},
        {"an amount changed", [&] { journal().update(stored(1).set(MD, Decimal(90))); }},
        {"a line removed", [&] { journal().remove(stored(2)); }},
        {"a line moved to another operation", [&] { journal().update(stored(2).set(ID_OPERACE, "C")); }},
        {"a line without an account",
         [&] {
             Transaction transaction(kh.session());
             append(line("D", 21100, 5, 0));
             // The amounts balance, 5 against 5; account 0 on one line is reason enough to refuse
             // both.
             append(line("D", 0, 0, 5));
             transaction.commit();
         }},
        {"the rows replaced", [&] { replace_with({stored(1)}); }},
    };
    const QStringList before = as_text();
    for (const auto& [write, run] : writes) {
        EXPECT_THROW(run(), Bug) << write;
        // Compares the whole journal after every attempt, so a write that was half done would show
        // up here and not in a later case.
        EXPECT_EQ(as_text(), before) << write;
    }
}

TEST_F(JournalRules, AWriteThatKeepsEachOperationsBalanceIsStored) {
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"a balanced operation",
         [&] {
             Transaction transaction(kh.session());
             append(line("B", 21100, 5, 0));
             append(line("B", 31100, 0, 5));
             transaction.commit();
         }},
        {"both sides changed",
         [&] {
             // After the first update alone A stands at 90 against 100. Both changes have to share
             // a transaction, because the balance is judged at the commit, where it is 90 against
             // 90.
             Transaction transaction(kh.session());
             journal().update(stored(1).set(MD, Decimal(90)));
             journal().update(stored(2).set(DAL, Decimal(90)));
             transaction.commit();
         }},
        {"a text of an operation that was unbalanced before",
         [&] { journal().update(stored(3).set(POZN, "opraveno")); }},
        {"a line of no operation", [&] { append(line("", 0, 3, 0)); }},
        {"the rows replaced in another order",
         [&] {
             std::vector<Row> rows = journal().rows();
             std::ranges::reverse(rows);
             replace_with(rows);
         }},
    };
    for (const auto& [write, run] : writes)
        EXPECT_NO_THROW(run()) << write;
    // Three lines at the start, two of operation B and one of no operation; the other writes
    // change or reorder lines without adding any.
    EXPECT_EQ(journal().count(), 6);
}

}
}
