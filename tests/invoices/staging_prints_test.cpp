/*
 * Checks the rows and print jobs made from staged received invoices: the list, duplicates, account
 * turnovers, routing sheets and the register check. Each test stages invoices with chosen symbols
 * and amounts, damages or ticks some directly in the table where needed, and compares single
 * columns as text.
 */
#include "dictionary/fakturyr.h"
#include "invoices/staging.h"
#include "invoices/staging_prints.h"
#include "platform/xbase/memory_rows.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURYR;
using testing::ElementsAre;

struct StagingPrintsTest : PostingTest {
    QString stage(qint64 symbol, const Decimal& amount, const Decimal& base) {
        Faktura invoice(kh, received_entry_file);
        fill(invoice, "DF", amount);
        invoice.fr = true;
        // The base is set apart from the amount, so a test can stage a VAT breakdown that differs
        // from the total.
        invoice.set(FAKTURY::CISFA, symbol).set(FAKTURY::CASFA0, base);
        EXPECT_TRUE(invoice.uctovat() && invoice.uloz());
        return invoice.id();
    }
    template <class Field>
    QStringList column(const RowSet& rows, const Field& field) {
        QStringList texts;
        // Values are compared in their display form, trimmed, so an amount of 50 reads "50,00".
        for (const Row& row : rows.rows())
            texts << Value(row[field]).to_text().trimmed();
        return texts;
    }

    Staging staging{kh, *staging_mode("D")};
};

// The differences are 0, 2 and 1 crowns. Only the 2 is marked, so a difference of 1 passes as
// rounding.
TEST_F(StagingPrintsTest, TheListMarksAVatBreakdownThatDoesNotAddUp) {
    stage(1, 100, 100);
    stage(2, 100, 98);
    stage(3, 100, 99);
    EXPECT_THAT(column(staging_prints::list_rows(kh, staging), fields::text("DD", 2)), ElementsAre("", "!*", ""));
}

// Only the symbol has to agree, not the amount. Staged invoice 100 finds the booked 50 and the
// staged 200; staged invoice 200 finds the booked 50 and the staged 100. The issued invoice with
// the same symbol is no match, and symbol 8 has none.
TEST_F(StagingPrintsTest, EachStagedInvoiceMatchesTheBookAndTheOtherStagedOnes) {
    numbered_invoice("DF", 7, 50);
    numbered_invoice("OF", 7, 50);
    stage(7, 100, 100);
    stage(7, 200, 200);
    stage(8, 300, 300);
    const MemoryRows rows = staging_prints::duplicate_rows(kh, staging);
    EXPECT_THAT(column(rows, POMVS1::TYP), ElementsAre("Sborník", "Pořízení", "Sborník", "Pořízení"));
    EXPECT_THAT(column(rows, POMVS1::CASTKA), ElementsAre("50,00", "200,00", "50,00", "100,00"));
}

// Both invoices post to the same two accounts, so each account gets one row: 100 + 250 = 350, on
// its own side.
TEST_F(StagingPrintsTest, TurnoversSumThePostingByAccount) {
    stage(1, 100, 100);
    stage(2, 250, 250);
    const MemoryRows rows = staging_prints::turnover_rows(kh, staging);
    EXPECT_THAT(column(rows, DOKPOM::UCET), ElementsAre("32100", "51800"));
    EXPECT_THAT(column(rows, DOKPOM::DAL), ElementsAre("350,00", "0,00"));
    EXPECT_THAT(column(rows, DOKPOM::MD), ElementsAre("0,00", "350,00"));
}

TEST_F(StagingPrintsTest, RoutingSheetsStopAtAnInvoiceThatFailsItsCheck) {
    stage(1, 100, 100);
    const QString wrong = stage(2, 100, 100);
    // The kind is spoiled in the stored row, since the entry's own save could have refused it.
    change(FAKTURYD::table, ID, wrong, [](Row& row) { row.set(DDDFA, "B6"); });
    const auto prints = capture_prints(station);
    EXPECT_FALSE(staging_prints::pruvodky(kh, staging, staging_prints::Selection::All));
    EXPECT_EQ(prompts.last_text(), "Faktura: 2 Novák\nChybný druh daňového dokladu B6.");
    // The first invoice is in order, yet not even its sheet is printed.
    EXPECT_TRUE(prints->jobs.empty());
}

TEST_F(StagingPrintsTest, TheRegisterCheckTakesTheChosenInvoices) {
    stage(1, 100, 100);
    const QString ticked = stage(2, 100, 100);
    change(FAKTURYD::table, ID, ticked,
           [](Row& row) { row.set(VYBER, true).set(DIC, "SK2020123456").set(UCTFA, "19-2000145399/0800"); });
    // Only the ticked invoice is taken. The part of its account before the dash, 19, gets a column
    // of its own, and the row starts as not verified.
    const MemoryRows rows = staging_prints::register_rows(kh, staging, staging_prints::Selection::Ticked);
    EXPECT_THAT(column(rows, OVERENI::CISFA), ElementsAre("2"));
    EXPECT_THAT(column(rows, OVERENI::XPREDC), ElementsAre("19"));
    EXPECT_FALSE(rows.read(1)[OVERENI::OVERENO]);
}

}
}
