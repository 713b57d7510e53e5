/*
 * Checks what the ledger reports select, sum and print: document labels, job masks, the trial
 * balance, balances by partner and the itemised ledger. The report tests post rows into the
 * fixture's stores, build a report from its bounds and shape, and then look at its rows, at the
 * last captured print or at the prompts shown. Firm settings are changed directly on the station,
 * so a report built earlier follows them on its next run.
 */
#include "generalledger/ledger_balances.h"
#include "generalledger/ledger_items.h"
#include "generalledger/poznden.h"
#include "generalledger/trial_balance.h"
#include "ledger_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct LedgerReports : LedgerFixture {
    // After the account come the opening balance, the turnover and the closing balance, each as
    // debit and then credit.
    QStringList balance(const TrialBalance& report) {
        using namespace PREDVAHA;
        return lines(report.rows(kh), {UCET, ZUSTPMD, ZUSTPDAL, POHYBMMD, POHYBMDAL, ZUSTKMD, ZUSTKDAL});
    }
};

TEST(DocumentLabel, HasTheFormOfItsBook) {
    EXPECT_EQ(poznden("PP", "01", 125, 2), "PP-01-125/2");
    EXPECT_EQ(poznden("PO", "A", 125), "PO-A -125");
    // A bank number is split at the thousands: 12005 = 12 * 1000 + 5 becomes 12/5.
    EXPECT_EQ(poznden("BA", "01", 12005), "BA-01-12/5");
    // The last argument, which PP shows as /2, leaves no trace in an FD label.
    EXPECT_EQ(poznden("FD", "10", 345, 2), "FD-10-345");
    EXPECT_EQ(poznden("ID", "IN", 17), "OD-IN-17");
}

TEST(JobMask, MatchesTheWholeCode) {
    // A dot in the mask stands for itself, so A.B does not fit AXB. An empty mask fits the empty
    // code but not A.
    for (const auto& [job, mask, matches] :
         std::initializer_list<std::tuple<QString, QString, bool>>{{"A1", "A?", true},
                                                                   {"A", "A?", false},
                                                                   {"A12", "A?", false},
                                                                   {"", "*", true},
                                                                   {"", "", true},
                                                                   {"A", "", false},
                                                                   {"A.B7", "*.*7", true},
                                                                   {"AXB", "A.B", false}})
        EXPECT_EQ(matches_job_mask(job, mask), matches) << job.toStdString() << " / " << mask.toStdString();
}

TEST_F(LedgerReports, TrialBalanceSplitsTheYearByItsShape) {
    open_with(21100, 1000, 1500);
    post(201400, 21100, 7, 0);
    post(201401, 21100, 100, 0);
    post(201402, 21100, 20.50_d, 3);
    post(201403, 21100, 9000, 0);
    post(201402, 21100, 5000, 0, {{HLAKNIF::EXPORT, true}});
    // These two cancel out, so account 50100 gets no line in the exact lists below.
    post(201402, 50100, 100, 0);
    post(201402, 50100, -100, 0);
    const YearToDate february{.obdobi = 201402};

    // The journal line of period 201400 counts as turnover, not as opening balance: 7 + 100 +
    // 20.50 = 127.5. March and the exported 5000 stay out.
    EXPECT_THAT(balance({february}), ElementsAre("21100 1000 1500 127.5 3 1127.5 1503"));
    // With a single month, everything before it moves into the opening balance: 1000 + 7 + 100 =
    // 1107. The closing balance is the same either way.
    EXPECT_THAT(balance({.bounds = february, .one_month = true}), ElementsAre("21100 1107 1500 20.5 3 1127.5 1503"));
    // Only the opening balance is netted, 1000 - 1500 giving 500 on credit; the closing sides
    // still add up from the full 1000 and 1500.
    EXPECT_THAT(balance({.bounds = february, .irozdil = true}), ElementsAre("21100 0 500 127.5 3 1127.5 1503"));
    // Accounts without any movement now get a line of zeros too.
    EXPECT_THAT(balance({.bounds = february, .irozvrh = true}), testing::Contains("60200 0 0 0 0 0 0"));
}

TEST_F(LedgerReports, TheClosingPeriodInsideAYearFromJulyIsLeftOut) {
    station.firm.urok1 = 201407;
    station.firm.urok2 = 201506;
    for (const auto& [period, amount] :
         {std::pair{201400, 1}, {201406, 20}, {201412, 300}, {201413, 4000}, {201503, 50000}})
        post(period, 21100, amount, 0);
    // The digits of the sum show which periods counted: 1 + 300 + 50000 = 50301. The 20 of 201406
    // falls before the year starts, although 201406 is greater than the opening period 201400, and
    // the 4000 of 201413 is the closing period.
    EXPECT_THAT(balance({{.obdobi = 201503}}), ElementsAre("21100 0 0 50301 0 50301 0"));
}

TEST_F(LedgerReports, BoundsSelectAccountsCentresAndJobs) {
    post(201401, 50100, 1, 0, {{HLAKNIF::STR, 5}, {HLAKNIF::ZAK, "A1"}});
    post(201401, 50100, 20, 0, {{HLAKNIF::STR, 5}, {HLAKNIF::ZAK, "B1"}});
    post(201401, 50100, 300, 0, {{HLAKNIF::STR, 6}, {HLAKNIF::ZAK, "A1"}});
    post(201401, 60200, 0, 4000, {{HLAKNIF::STR, 5}, {HLAKNIF::ZAK, "A1"}});
    const TrialBalance report{{.obdobi = 201401, .accounts = {50000, 59999}, .centres = {5, 5}, .job_mask = "A?"}};

    // The job mask has no effect while the firm does not keep jobs, so B1 still counts: 1 + 20 =
    // 21. The 300 is dropped by its centre and the 4000 by its account.
    EXPECT_THAT(balance(report), ElementsAre("50100 0 0 21 0 21 0"));
    station.firm.cfzak = true;
    EXPECT_THAT(balance(report), ElementsAre("50100 0 0 1 0 1 0"));
}

TEST_F(LedgerReports, TrialBalancePrintsSubtotalsAndReportsAFailedExport) {
    post(201401, 34311, 15, 0);
    post(201401, 34312, 21, 0);
    post(201401, 32100, 0, 36);
    const TrialBalance report{.bounds = {.obdobi = 201401}, .analytic = true};

    ASSERT_TRUE(report.tiskni(kh));
    // The subtotal for 343 joins its two analytic accounts, 15 + 21 = 36.
    EXPECT_THAT(printed(), HasSubstr("343 Daň z přidané hodnoty 0,00 0,00 36,00 0,00 36,00 0,00 36,00"));
    EXPECT_THAT(printed(), HasSubstr("Třída 3 celkem 0,00 0,00 36,00 36,00 36,00 36,00 0,00"));

    EXPECT_TRUE(report.tiskni(kh, path("predvaha.xls")));
    // The line above has made predvaha.xls a file, so nothing can be created beneath it as if it
    // were a folder. Keep the two calls in this order.
    EXPECT_FALSE(report.tiskni(kh, path("predvaha.xls/inside.xls")));
    EXPECT_TRUE(prompts.has_shown("inside.xls"));
}

TEST_F(LedgerReports, APaymentWithoutAPartnerCountsUnderThatOfItsInvoice) {
    using namespace HLAKNIF;
    add(FAKTURY::table, {{FAKTURY::ID, "O1"}, {FAKTURY::SMEFA, "O"}, {FAKTURY::CFMFA, 7}});
    add(POKLADNA::table, {{POKLADNA::ID, "P1"}});
    add(POKLADNA::table, {{POKLADNA::ID, "P2"}, {POKLADNA::CFMPO, 8}});
    open_with(31100, 5, 0);
    post(201401, 31100, 100, 0, {{DTYP, "FO"}, {DID, "O1"}});
    post(201402, 31100, 0, 30, {{DTYP, "PO"}, {DID, "P1"}, {STYP, "FO"}, {SID, "O1"}});
    post(201402, 31100, 0, 1, {{DTYP, "PO"}, {DID, "P2"}, {STYP, "FO"}, {SID, "O1"}});

    using namespace HK_ZUSTATKY;
    const MemoryRows rows = ledger_balances(kh, {{.obdobi = 201402}, LedgerShape::AnalyticByPartner});
    // Partner 7 has 100 from January less the 30 of P1, which names no partner and is traced
    // through SID to invoice O1. P2 names partner 8 itself, and that takes precedence over the
    // invoice's 7. The opening balance has no partner and lands under 0.
    EXPECT_THAT(lines(rows, {CFM, ZUSTR, ZUSTM, POHYBMDAL, ZUSTK}),
                ElementsAre("0 5 5 0 5", "7 0 100 30 70", "8 0 0 1 -1"));
}

TEST_F(LedgerReports, ItemsShowTheirDocumentsAndARunningBalance) {
    add(FAKTURY::table, {{FAKTURY::ID, "D1"},
                         {FAKTURY::SMEFA, "D"},
                         {FAKTURY::DRUFA, "10"},
                         {FAKTURY::SBOFA, 345},
                         {FAKTURY::AD1FA, "Dodavatel"}});
    open_with(32100, 0, 1000);
    post(201401, 32100, 0, 200, {{HLAKNIF::DTYP, "FD"}, {HLAKNIF::DID, "D1"}, {HLAKNIF::POZN, "Zboží"}});
    post(201402, 32100, 50, 0, {{HLAKNIF::DTYP, "UC"}, {HLAKNIF::STYP, "FD"}, {HLAKNIF::SID, "D1"}});
    post(201402, 32100, 4, 0,
         {{HLAKNIF::DTYP, "ZA"}, {HLAKNIF::DID, "Z1"}, {HLAKNIF::STYP, "FD"}, {HLAKNIF::SID, "D1"}});

    using namespace HK_POLOZKY;
    // The UC line takes its label from the related invoice and, having no text of its own, shows
    // the supplier's name. The ZA line refers to the same invoice but gets neither.
    EXPECT_THAT(
        lines(ledger_items(kh, {{.obdobi = 201402}, LedgerShape::ItemsOfYear}),
              {OBDOBI, DTYP, HK_POLOZKY::DOKLAD, POZN}),
        ElementsAre("201400 ID OD-XX-0 ", "201401 FD FD-10-345 Zboží", "201402 FD FD-10-345 Dodavatel", "201402 ZA  "));

    GeneralLedger{{.obdobi = 201402}, LedgerShape::ItemsOfPeriod}.tiskni(kh);
    // The month opens with January already included: -1000 - 200 = -1200. The items then run on
    // from there, +50 to -1150 and +4 to -1146.
    EXPECT_THAT(printed(), HasSubstr("Počáteční stav roku -1 000,00 Počáteční stav měsíce -1 200,00"));
    EXPECT_THAT(printed(), HasSubstr("Dodavatel 50,00 -1 150,00"));
    EXPECT_THAT(printed(), HasSubstr("Obrat a konečný zůstatek 54,00 0,00 -1 146,00"));
}

TEST_F(LedgerReports, ALongFormattedExportAsksFirst) {
    Transaction transaction(kh.session());
    for (int line = 0; line < 3201; ++line)
        post(201401, 21100, 1, 0);
    transaction.commit();

    // The estimate in the question follows from the 3201 lines posted above. Answering No is not a
    // failure, so tiskni still returns true.
    prompts.will_answer(Answer::No, "(cca 3 min.)");
    const GeneralLedger report{.bounds = {.obdobi = 201401}, .shape = LedgerShape::ItemsOfYear, .formatted = true};
    EXPECT_TRUE(report.tiskni(kh, path("kniha.xls")));
}

}
}
