#include "dictionary/doklfr.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "invoices/staging.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct StagingTest : PostingTest {
    /// Stages an invoice of a kind in a period, with the proposed posting.
    QString stage(const QString& kind, int period = 201401, const Decimal& amount = 100) {
        Faktura invoice(kh, kind.startsWith('D') ? received_entry_file : issued_entry_file);
        fill(invoice, kind, amount);
        invoice.fr = true;
        invoice.set(OBDFA, period).set(CISFA, ++symbol);
        EXPECT_TRUE(invoice.uctovat() && invoice.uloz());
        return invoice.id();
    }
    std::vector<int> numbers(const Staging& list) {
        std::vector<int> result;
        for (const Row& row : list.rows())
            result.push_back(row[SBOFA]);
        return result;
    }

    qint64 symbol = 1000;
    Staging issued{kh, *staging_mode("O")};
    Staging received{kh, *staging_mode("D")};
};

TEST_F(StagingTest, ProvisionalNumbersRunOnWithoutTouchingTheCounters) {
    change(DRUFAKT::table, DRUFAKT::DRUFA, "OZ", [](Row& kind) { kind.set(DRUFAKT::CISFA, 9); });
    for (const QString kind : {"OF", "OZ", "OF", "OZ", "XX"})
        stage(kind == "XX" ? "OF" : kind, kind == "XX" ? 201403 : 201401);
    issued.ocisluj(true);
    EXPECT_THAT(numbers(issued), ElementsAre(1, 9, 2, 10, 0));
    EXPECT_EQ(kh.dod()[DOD::DSFAO], 1);
    EXPECT_EQ((*kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, "OZ"))[DRUFAKT::CISFA], 9);
}

TEST_F(StagingTest, MonthNumbersFollowTheBookInTheCurrentAndTheNextPeriod) {
    change_firm(kh.dod().set(DOD::OF_CIS, 2).set(DOD::FO_OBD, true).set(DOD::DOBDO, 201403));
    for (int i = 0; i < 7; ++i)
        invoice("OF", 10);
    stage("OF", 201403);
    stage("OF", 201404);
    stage("OF", 201403);
    stage("OF", 201405);
    issued.ocisluj(true);
    EXPECT_THAT(numbers(issued), ElementsAre(308, 401, 309, 0));

    change_firm(kh.dod().set(DOD::FO_OBD, false));
    issued.ocisluj();
    EXPECT_THAT(numbers(issued), ElementsAre(308, 0, 309, 0));
}

TEST_F(StagingTest, FixedReceivedNumbersAreDrawnOnce) {
    change_firm(kh.dod().set(DOD::FIX_DFCIS, true).set(DOD::DSFAD, 5));
    stage("DF");
    stage("DF", 201406);
    received.ocisluj(true);
    received.ocisluj(true);
    EXPECT_THAT(numbers(received), ElementsAre(5, 6));
    EXPECT_EQ(kh.dod()[DOD::DSFAD], 7);
}

}
}
