/*
 * Runs the maintenance tasks against a test installation: each test writes rows straight into the
 * tables, calls a task and reads the tables back. The helpers of the fixture append documents,
 * headers, journal lines and ledger lines that are linked only by their identities, so a missing
 * partner is made simply by not writing it. The tasks that look for orphans return their findings
 * as rows in memory, and a separate purge takes those rows, which lets a test change the tables or
 * the list between the two steps.
 */
#include "admin/administrator_tasks.h"

#include "dictionary/dane_id.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/pokladna.h"
#include "platform/base/error.h"
#include "support/test_installation.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

struct AdministratorTasks : testing::Test, TestInstallation {
    // Sets the identity by column name and not by a declared field, so it works for each table
    // that has an ID column, here the cash documents and the invoices.
    void document(const TableDeclaration& table, const QString& id) {
        kh.table(table).append(kh.table(table).blank().set_value("ID", Value(id)));
    }
    // Returns the record number so that a test can read the same line again after a task has
    // rewritten it. The debit of 10 is the same on each line; only type, identities and note tell
    // them apart.
    RecordNumber journal_line(const QString& type, const QString& id, const QString& counter = {},
                              const QString& counter_id = {}, const QString& note = "text") {
        Table& journal = kh.table(HLAKNIF::table);
        return journal
            .append(journal.blank()
                        .set(HLAKNIF::DTYP, type)
                        .set(HLAKNIF::DID, id)
                        .set(HLAKNIF::STYP, counter)
                        .set(HLAKNIF::SID, counter_id)
                        .set(HLAKNIF::POZN, note)
                        .set(HLAKNIF::MD, Decimal(10)))
            .number();
    }
    void header(const QString& id, int period) {
        kh.table(IDOKLADY::table)
            .append(kh.table(IDOKLADY::table).blank().set(IDOKLADY::ID, id).set(IDOKLADY::OBDOBI, period));
    }
    // The number goes into both the document number and the debit, so a line can still be
    // recognised by either one after the ledger has been reordered.
    void ledger_line(const QString& id, int number) {
        Table& ledger = kh.table(KNIHA::table);
        ledger.append(
            ledger.blank().set(KNIHA::DID, id).set(KNIHA::DOKLAD, qint64(number)).set(KNIHA::MD, Decimal(number)));
    }
    static QStringList listed(const MemoryRows& rows) {
        QStringList texts;
        rows.scan([&](const Row& row) { texts << row[CISTIT_HK::DOKLAD]; });
        return texts;
    }
};

TEST_F(AdministratorTasks, ListsAndPurgesThePostingsWhoseDocumentIsGone) {
    document(POKLADNA::table, "P1");
    document(FAKTURY::table, "F1");
    journal_line("PO", "P1");
    journal_line("PO", "P9", {}, {}, "pryč");
    // This line has no document of its own, so its counter document decides: F1 exists and the
    // line stays, while F9 on the next line does not and that line is an orphan.
    journal_line("UC", "", "FO", "F1", "odpis žije");
    journal_line("UC", "", "FO", "F9", "odpis");
    journal_line("", "", {}, {}, "bez typu");
    journal_line("FO", "F1");
    ledger_line("K9", 7);
    MemoryRows found = orphan_postings(kh);
    // The text begins with the type under which the document was sought, so the second entry shows
    // FO and not the line's own UC. The line without a type is listed with nothing before the
    // dash.
    EXPECT_EQ(listed(found), (QStringList{"PO-pryč", "FO-odpis", "-bez typu", "kniha--7"}));
    EXPECT_EQ(found.rows().back()[CISTIT_HK::MD], Decimal(7)) << "a ledger line shows its own amount";

    document(POKLADNA::table, "P9"); // back meanwhile
    // The purge has to check each found row again, because the list may be out of date. Of six
    // journal lines only the F9 one and the one without a type go; the P9 line has its document
    // again, so four remain.
    purge_postings(kh, found);
    EXPECT_EQ(kh.table(HLAKNIF::table).count(), 4);
    EXPECT_EQ(kh.table(KNIHA::table).count(), 0);
    EXPECT_EQ(listed(orphan_postings(kh)), QStringList());
}

TEST_F(AdministratorTasks, APurgeThatWouldLeavePartOfAnOperationStoresNothing) {
    Table& journal = kh.table(HLAKNIF::table);
    Transaction posting(kh.session());
    // Both lines belong to operation O1, 10 debit against 10 credit. Removing just one of them
    // would leave the operation out of balance.
    for (const auto& [account, md, dal] : {std::tuple{21100, 10, 0}, std::tuple{31100, 0, 10}})
        journal.append(journal.blank()
                           .set(HLAKNIF::DTYP, "PO")
                           .set(HLAKNIF::DID, "P9")
                           .set(HLAKNIF::ID_OPERACE, "O1")
                           .set(HLAKNIF::UCET, account)
                           .set(HLAKNIF::MD, Decimal(md))
                           .set(HLAKNIF::DAL, Decimal(dal)));
    posting.commit();
    const MemoryRows found = orphan_postings(kh);
    ASSERT_EQ(found.count(), 2);
    // Cuts the findings to the first of the two rows, which is the partial purge that must throw
    // and leave the count at 2. The complete list then goes through.
    const MemoryRows half(found.schema(), {found.rows().front()});
    EXPECT_THROW(purge_postings(kh, half), Bug);
    EXPECT_EQ(journal.count(), 2);
    purge_postings(kh, found);
    EXPECT_EQ(journal.count(), 0);
}

TEST_F(AdministratorTasks, PurgesAnOrphanVatRecordAndNotAnotherWithTheSameBlankIdentity) {
    header("K1", 201401);
    Table& records = kh.table(DANE_ID::table);
    // Neither record is given an identity of its own, so both carry the same blank one. The purge
    // must not find its row by that alone, or it could take the K1 record, whose header exists.
    records.append(records.blank().set(DANE_ID::ID_IDOKL, "K1").set(DANE_ID::CISDD, qint64(1)));
    records.append(records.blank().set(DANE_ID::ID_IDOKL, "K9").set(DANE_ID::CISDD, qint64(2)));
    const MemoryRows found = orphan_vat_records(kh);
    ASSERT_EQ(found.count(), 1);
    purge_vat_records(kh, found);
    const std::vector<Row> left = records.rows();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front()[DANE_ID::ID_IDOKL], "K1");
}

TEST_F(AdministratorTasks, ResortsTheLedgerByItsHeadersOrChangesNothing) {
    header("K2", 201402);
    header("K0", 201400);
    header("K3", 201413);
    header("K1", 201401);
    // In period order the headers are K0, K1, K2, K3, so the lines should come out as 4, then 1
    // and 3, then 2, then 5. The two lines of K1 check that lines of one header keep their order.
    for (const auto& [id, number] : {std::pair{"K1", 1}, {"K2", 2}, {"K1", 3}, {"K0", 4}, {"K3", 5}})
        ledger_line(id, number);
    ASSERT_EQ(setridit_hk(kh, true), Resorting::Done);
    QStringList order;
    kh.table(IDOKLADY::table).scan([&](const Row& row) { order << row[IDOKLADY::ID]; });
    EXPECT_EQ(order, (QStringList{"K0", "K1", "K2", "K3"}));
    std::vector<qint64> numbers;
    kh.table(KNIHA::table).scan([&](const Row& row) { numbers.push_back(row[KNIHA::DOKLAD]); });
    EXPECT_EQ(numbers, (std::vector<qint64>{4, 1, 3, 2, 5}));

    ledger_line("K7", 6);
    EXPECT_EQ(setridit_hk(kh, true), Resorting::HeaderMissing);
    numbers.clear();
    kh.table(KNIHA::table).scan([&](const Row& row) { numbers.push_back(row[KNIHA::DOKLAD]); });
    EXPECT_EQ(numbers, (std::vector<qint64>{4, 1, 3, 2, 5, 6}));

    // A second Kh keeps the ledger open until the test ends, and the sorting is refused while it
    // does.
    Kh holder(station);
    holder.table(KNIHA::table);
    EXPECT_EQ(setridit_hk(kh, false), Resorting::Refused);
}

TEST_F(AdministratorTasks, GivesJournalLinesTheTextOfTheirDocumentAgain) {
    // These switches choose the preferred text for receipts, expenses and issued invoices. With
    // them the receipt looks at its second line first and falls back to the first when that is
    // empty, while the expense keeps its first line although the second is filled.
    change_firm(kh.dod().set(DOD::DPOZNPOP, true).set(DOD::DPOZNPOV, false).set(DOD::DPOZNOF, true));
    Table& invoices = kh.table(FAKTURY::table);
    invoices.append(invoices.blank().set(FAKTURY::ID, "O1").set(FAKTURY::SMEFA, "O").set(FAKTURY::AD2FA, "služby"));
    const RecordNumber invoice = journal_line("FO", "O1");
    Table& cash = kh.table(POKLADNA::table);
    cash.append(cash.blank().set(POKLADNA::ID, "P1").set(POKLADNA::CASPOP, Decimal(5)).set(POKLADNA::NAZPO, "první"));
    cash.append(cash.blank()
                    .set(POKLADNA::ID, "P2")
                    .set(POKLADNA::CASPOV, Decimal(5))
                    .set(POKLADNA::NAZPO, "výdaj")
                    .set(POKLADNA::NAZ2PO, "druhý"));
    const RecordNumber receipt = journal_line("PO", "P1");
    const RecordNumber expense = journal_line("PO", "P2");
    Table& journal = kh.table(HLAKNIF::table);
    Row own = journal.read(journal_line("PO", "P2", {}, {}, "vlastní"));
    // The flag marks the note as the user's own. Without it the line would get the text of P2 like
    // the line before it.
    journal.update(own.set(HLAKNIF::IPOZN, true));
    nastav_pozn(kh);
    EXPECT_EQ(journal.read(receipt)[HLAKNIF::POZN], "první") << "the second line is empty";
    EXPECT_EQ(journal.read(expense)[HLAKNIF::POZN], "výdaj");
    EXPECT_EQ(journal.read(own.number())[HLAKNIF::POZN], "vlastní");
    EXPECT_EQ(journal.read(invoice)[HLAKNIF::POZN], "služby")
        << "as the posting writes it: the preferred text is empty";
}

}
}
