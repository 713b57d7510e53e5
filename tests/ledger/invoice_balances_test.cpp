/*
 * Works out what was still open on invoices at the end of a chosen period and how those balances
 * are grouped for printing. The fixture writes invoices with their present open amount, and
 * pairings with a period of their own; the expected past balance is the present amount plus the
 * pairings of later periods. Both tests read the same few invoices, so changing an amount or
 * period in the constructor moves the expected figures in both.
 */
#include "dictionary/faktury.h"
#include "dictionary/plafa.h"
#include "ledger/invoice_balances.h"
#include "ledger/open_invoices.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"
#include "support/row_lines.h"

namespace vorn {
namespace {

struct OpenInvoices : PostingTest {
    OpenInvoices() {
        // Saved in March, paid in full in April; saved in May; a settled one without later pairings.
        invoice("O0000000001", "O", 201403, 0, true);
        pairing("O0000000001", "O", 201404, 1000);
        invoice("O0000000002", "O", 201405, 500);
        pairing("O0000000002", "O", 201406, 200);
        invoice("O0000000003", "O", 201402, 0, true);
        invoice("D0000000001", "D", 201401, 300, false, true);
        pairing("D0000000001", "D", 201405, 100);
        pairing("D0000000001", "D", 201406, -40);
    }
    // The open amount is written as given and is not derived from CASFA or from the pairings. A
    // test figure therefore depends on the open amount and the pairings passed in, and the caller
    // must keep the two consistent.
    void invoice(const char* id, const char* side, int period, Decimal open, bool settled = false,
                 bool unposted = false) {
        using namespace FAKTURY;
        Table& invoices = kh.table(table);
        Row row = invoices.blank();
        row.set(ID, id).set(SMEFA, side).set(OBDFA, period).set(ZBYFA, open).set(ZBYFAM, open).set(ZRUFA, settled);
        invoices.append(row.set(CASFA, 1000)
                            .set(DRUFA, side == QString("D") ? "DF" : "OF")
                            .set(ZUCFA, !unposted)
                            .set(ANUFA, side == QString("D") ? 32100 : 31100));
    }
    void pairing(const char* id, const char* side, int period, Decimal amount) {
        using namespace PLAFA;
        Table& pairings = kh.table(table);
        Row row = pairings.blank();
        pairings.append(
            row.set(ZIDFA, id).set(ZSMEFA, side).set(ZOBD, period).set(ZCASFA, amount).set(ZCASFAM, amount));
    }
    static QStringList lines(const RowSet& rows, std::initializer_list<AnyField> fields) {
        return row_lines(rows, fields);
    }
    // Gives "-" when vybobdfa() returns no result, which keeps that case apart from a result
    // without rows.
    QStringList open(const QString& side, int period) {
        const auto found = vybobdfa(kh, side, period);
        if (!found)
            return {"-"};
        QStringList result;
        found->scan(
            [&](const Row& row) { result << row[FAKTURY::ID] + ' ' + row[FAKTURY::ZBYFA].normalized().to_string(); });
        return result;
    }
};

TEST_F(OpenInvoices, ThePastStateAddsBackTheLaterPairings) {
    EXPECT_EQ(open("O", 0), QStringList{"O0000000002 500"});
    // O0000000001 has 0 open now and 1000 paired in 201404, which is after 201403, so 0 + 1000 is
    // shown. For 201405 the second invoice gives 500 + 200 = 700.
    EXPECT_EQ(open("O", 201403), QStringList{"O0000000001 1000"});
    EXPECT_EQ(open("O", 201405), QStringList{"O0000000002 700"});
    EXPECT_EQ(open("O", 201401), QStringList{"-"}) << "nothing issued by then";
    // A later reversal lowers the balance again; both directions when none is named.
    EXPECT_EQ(open(" ", 201403), (QStringList{"O0000000001 1000", "D0000000001 360"}));
    EXPECT_EQ(open(" ", 201404), QStringList{"D0000000001 360"}) << "paid in April, so settled by its end";
    EXPECT_EQ(open("O", 201412), open("O", 0));
}

TEST_F(OpenInvoices, TheBalancesPrintPerKindOrAccount) {
    using Shape = InvoiceBalances::Shape;
    InvoiceBalances balances{.shape = Shape::ByKind, .as_at = true, .obdobi = 201403};
    EXPECT_EQ(lines(*balances.rows(kh), {ZUSTFA_SUM::SMEFA, ZUSTFA_SUM::DRUFA, ZUSTFA_SUM::POCET, ZUSTFA_SUM::ZBYFA}),
              (QStringList{"D DF 1 360", "O OF 1 1000"}));
    balances.shape = Shape::ByAccountAndCentre;
    balances.vyber = InvoiceBalances::Invoices::Received;
    EXPECT_EQ(lines(*balances.rows(kh), {ZUSTFA_POL::KONTO, ZUSTFA_POL::ZBYFA}), QStringList{"N32100/  0 360"});
    // The received invoice dates from 201401, so at the end of 201312 there is nothing to print
    // and tiskni() returns false.
    balances.obdobi = 201312;
    EXPECT_FALSE(balances.tiskni(kh));

    // The present items print as they are read, in the order of the list.
    const auto prints = capture_prints(station);
    // Assigning a whole new value also drops as_at, obdobi and vyber from the steps above.
    balances = {.shape = Shape::ByAccount};
    ASSERT_TRUE(balances.tiskni(kh));
    const PrintJob& job = prints->last();
    EXPECT_TRUE(job.source);
    MemoryRows printed(job.schema);
    for (int index = 0; index < job.row_count(); ++index)
        printed.append(job.row(index));
    EXPECT_EQ(lines(printed, {ZUSTFA_POL::KONTO, ZUSTFA_POL::ZBYFA, ZUSTFA_POL::RECN}),
              lines(*balances.rows(kh), {ZUSTFA_POL::KONTO, ZUSTFA_POL::ZBYFA, ZUSTFA_POL::RECN}));
    // The count proves that the comparison above did not merely match two empty lists.
    EXPECT_EQ(printed.count(), 2);
}

}
}
