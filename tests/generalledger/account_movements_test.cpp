/*
 * Checks the list of one account's movements and the totals brought forward to it. The fixture
 * stores an invoice, a bank payment and a closed job, then posts five journal rows on 32100 beside
 * its opening. Both tests give a MovementSelection to account_movements for the rows and to
 * sums_before for what precedes obd1, so a later obd1 moves amounts from the first result to the
 * second.
 */
#include "dictionary/uzakaz.h"
#include "generalledger/account_movements.h"
#include "ledger_fixture.h"

namespace vorn {
namespace {

struct AccountMovements : LedgerFixture {
    AccountMovements() {
        Firm& firm = station.firm;
        firm.cfzak = true;
        add(FAKTURY::table, {{FAKTURY::ID, "D0000000001"},
                             {FAKTURY::SMEFA, "D"},
                             {FAKTURY::DRUFA, "10"},
                             {FAKTURY::SBOFA, 12},
                             {FAKTURY::CISFA, 7001},
                             {FAKTURY::AD1FA, "Dodavatel"},
                             {FAKTURY::AD2FA, "Materiál"},
                             {FAKTURY::VARS2, "X1"}});
        // CVUPL holds statement and item in one number: 3002 is statement 3, item 2, and is listed
        // as BA-01-3/2.
        add(PLATBY::table, {{PLATBY::ID, "B0000000001"},
                            {PLATBY::BANPL, "01"},
                            {PLATBY::CVUPL, 3002},
                            {PLATBY::CISPL, 7001},
                            {PLATBY::ADRPL, "Úhrada"}});
        add(UZAKAZ::table, {{UZAKAZ::ZCIS, "AB"}, {UZAKAZ::ZUZAV, true}});
        open_with(32100, 0, 50);
        using namespace HLAKNIF;
        post(201402, 32100, 0, 300, {{DTYP, "FD"}, {DID, "D0000000001"}, {ZAK, "AB"}});
        // Posted by ZA, but STYP and SID point to the invoice, so the list shows it as FD-10-12
        // with the invoice's texts.
        post(201403, 32100, 100, 0, {{DTYP, "ZA"}, {DID, "Z0000000001"}, {STYP, "FD"}, {SID, "D0000000001"}});
        post(201403, 32100, 200, 0,
             {{DTYP, "BA"}, {DID, "B0000000001"}, {IPOZN, true}, {POZN, "Vlastní text"}, {ZAK, "BC"}});
        // Neither this row, though 201413 lies within the year's range, nor the exported one below
        // is expected in the list.
        post(201413, 32100, 999, 0);
        post(201404, 32100, 7, 0, {{EXPORT, true}});
    }
    QStringList listed(MovementSelection selection) {
        namespace P = POHYBY;
        return lines(account_movements(kh, selection),
                     {P::OBDOBI, P::DTYP, P::DID, P::DOKLAD, P::MD, P::DAL, P::POZN, P::POZN2, P::VARS, P::VARS2});
    }
    MovementSelection year{.sucet = 321, .obd1 = 201400, .obd2 = 201414};
};

TEST_F(AccountMovements, EachRowShowsItsDocument) {
    EXPECT_EQ(listed(year),
              (QStringList{"201402 FD D0000000001 FD-10-12 0 300 Materiál Dodavatel 7001 X1",
                           "201403 FD D0000000001 FD-10-12 100 0 Materiál Dodavatel 7001 X1",
                           "201403 BA B0000000001 BA-01-3/2 200 0 Vlastní text  7001 ", "201400 OD   0 50   0 "}));
    EXPECT_EQ(sums_before(kh, year).dal, 0);
}

TEST_F(AccountMovements, ClosedJobsAndJobMasks) {
    MovementSelection open_only = year;
    open_only.obd1 = 201403;
    open_only.otevzak = true;
    open_only.zak = "A*";
    // The job of the closed job is gone from the list, but still brought forward.
    EXPECT_EQ(listed(open_only), QStringList{});
    // 300 is the invoice posted for job AB in 201402; the opening of 50 has no job and fails the
    // mask.
    EXPECT_EQ(sums_before(kh, open_only).dal, 300);
    // The mask * also takes rows without a job: 100 and 200 are listed, 300 + 50 brought forward.
    // It adds nothing to the condition text.
    open_only.zak = "*";
    EXPECT_EQ(listed(open_only).size(), 2);
    EXPECT_EQ(sums_before(kh, open_only).dal, 350);
    EXPECT_EQ(open_only.podm_tx(kh.firm()), "Období=2014/03-2014/14");
    open_only.zak = "B?";
    EXPECT_EQ(open_only.podm_tx(kh.firm()), "Období=2014/03-2014/14 & zakázka=B?");
}

}
}
