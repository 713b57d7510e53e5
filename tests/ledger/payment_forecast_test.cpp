/*
 * Checks that the forecast sums open invoices by due date into incoming and outgoing amounts and
 * carries a running balance from line to line. Invoices go straight into the book, and lines turns
 * each forecast row into one text that can be compared whole.
 */
#include "dictionary/faktury.h"
#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "ledger/payment_forecast.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

struct PaymentForecastTest : PostingTest {
    void invoice(const char* side, Date due, Decimal open, bool settled = false) {
        using namespace FAKTURY;
        Table& invoices = kh.table(table);
        Row row = invoices.blank();
        invoices.append(row.set(SMEFA, side).set(DATFA, due).set(ZBYFA, open).set(ZRUFA, settled));
    }
    QStringList lines(const PaymentForecast& forecast) {
        QStringList result;
        forecast.rows(kh).scan([&](const Row& row) {
            using namespace BILANCE;
            // Amounts are normalized so that trailing zeros cannot make equal values differ as
            // text.
            result << QString("%1 %2 %3 %4 %5 %6")
                          .arg(row[DRUH], row[DAT].to_text(), row[POCATEK].normalized().to_string(),
                               row[PRIJEM].normalized().to_string(), row[VYDEJ].normalized().to_string(),
                               row[KONEC].normalized().to_string());
        });
        return result;
    }
};

TEST_F(PaymentForecastTest, FoldsWhatIsDueUpToTheBalanceDateAndRunsTheBalance) {
    // The opening cash is summed from the desks and bank accounts in the tables, so the expected
    // texts hold whatever balances the fixture starts with.
    Decimal desks;
    kh.table(POKL::table).scan([&](const Row& desk) { desks += desk[POKL::ZUSTPO]; });
    Decimal banks;
    kh.table(UCTYB::table).scan([&](const Row& account) { banks += account[UCTYB::ZUSTUC]; });
    invoice("O", Date(2014, 1, 5), 100);
    invoice("D", Date(2014, 1, 9), 30);
    invoice("O", Date(2014, 1, 20), 50);
    invoice("D", Date(2014, 1, 20), 20);
    // Neither 999 may show up: the first falls due before datum1, and the second is settled
    // although its date is within the range.
    invoice("O", Date(2013, 12, 1), 999);
    invoice("O", Date(2014, 1, 22), 999, true);
    const PaymentForecast forecast{.datump = Date(2014, 1, 10), .datum1 = Date(2014, 1, 2), .datum2 = Date(2014, 2, 1)};
    const QStringList found = lines(forecast);
    ASSERT_EQ(found.size(), 4);
    const Decimal cash = desks + banks;
    // The dues of 5 and 9 January are folded into the balance date: 100 in and 30 out raise the
    // cash by 70.
    EXPECT_EQ(found[2],
              "F 10.01.2014 " + cash.normalized().to_string() + " 100 30 " + (cash + 70).normalized().to_string());
    // A due date after the balance date keeps its own line, and 50 less 20 brings the rise to 100.
    EXPECT_EQ(found[3], "F 20.01.2014 " + (cash + 70).normalized().to_string() + " 50 20 " +
                            (cash + 100).normalized().to_string());
}

}
}
