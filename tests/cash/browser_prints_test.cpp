/*
 * Saves cash documents, prints them through the overview, the selection print and the reprint, and
 * inspects the captured jobs. The capture belongs to the fixture, so jobs add up over a test and
 * their count also shows when nothing more was printed.
 */
#include "cash/browser_prints.h"

#include "posting/payment_book.h"
#include "posting/payment_list.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

struct BrowserPrintsTest : PostingTest {
    std::vector<Row> listed() { return kh.table(POKLADNA::table).rows(); }
    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
};

TEST_F(BrowserPrintsTest, TheOverviewByAccountsPutsTheDocumentsAfterAClosingFirst) {
    const QString open = cash(100);
    const QString closed = cash(200);
    const QString foreign = cash(10, 25);
    // Saved second but expected first, so the order cannot come from the order of saving.
    change(POKLADNA::table, ID, closed, [](Row& row) { row.set(STAPO, true).set(ANUPO, 37990); });
    tisk_nezauctovanych(kh, listed(), UnpostedOverview::ByAccount);
    std::vector<QString> order;
    for (const Row& row : prints->last().rows)
        order.push_back(row[ID]);
    EXPECT_THAT(order, ElementsAre(closed, open, foreign));
    // A crown document speaks the currency of the others.
    EXPECT_EQ(prints->last().rows[1][MENAPO], "Kč");
    EXPECT_EQ(prints->last().rows[1][CASPOPM], 100);
    EXPECT_EQ(prints->last().values.at("NAPIS"), "Přehled nezaúčtovaných plateb v pokladnách");
}

TEST_F(BrowserPrintsTest, TheSelectionPrintReadsTheListedRowsInTheListsOrderInTheCurrencysColumns) {
    const QString first = cash(100);
    cash(10, 25);
    const QString last = cash(200);
    const Table& documents = kh.table(POKLADNA::table);
    // The record numbers are given last to first, and the job must keep that order and leave out
    // the foreign document. Its rows are reached through row() with source set.
    payment_list::tisk_vyberu(kh, cash_book, documents, {stored(last).number(), stored(first).number()}, "Výběr");
    const PrintJob& job = prints->last();
    ASSERT_TRUE(job.source);
    ASSERT_EQ(job.row_count(), 2);
    EXPECT_EQ(job.row(0)[ID], last);
    EXPECT_EQ(job.row(1)[ID], first);
    EXPECT_EQ(job.row(1)[MENAPO], "Kč");
    EXPECT_EQ(job.row(1)[CASPOPM], 100);
    EXPECT_EQ(job.values.at("NAPIS"), "Výběr");
    EXPECT_NE(prints->last_text().indexOf("200,00"), -1);
}

TEST_F(BrowserPrintsTest, TheFirstDocumentOfABulkReceiptIsReprintedAsTheGroupWhenTheUserWishes) {
    const QString first = cash(100);
    const QString second = cash(50);
    const auto number = [&](const QString& id) { return stored(id)[CVUPO]; };
    // The group carries the number of its first document, which is what makes a reprint of first
    // ask the question.
    const qint64 group = number(first);
    for (const QString& id : {first, second})
        change(POKLADNA::table, ID, id, [group](Row& row) { row.set(CVUPOH, group); });

    prompts.will_answer(Answer::No, "Opsat jako hromadnou úhradu ?");
    opis_dokladu(kh, first);
    prompts.will_answer(Answer::Yes, "Opsat jako hromadnou úhradu ?");
    opis_dokladu(kh, first);
    ASSERT_EQ(prints->jobs.size(), 2U);
    EXPECT_NE(prints->texts[0], prints->texts[1]);
    // Answering Yes prints the sum of the group, 100 + 50, where No printed the document by
    // itself.
    EXPECT_TRUE(prints->texts[1].contains("150,00")) << prints->texts[1].toStdString();

    // An empty selection prints nothing, so the count stays at two.
    payment_list::tisk_vyberu(kh, cash_book, kh.table(POKLADNA::table), {}, "VŠE");
    EXPECT_EQ(prints->jobs.size(), 2U);
}

}
}
