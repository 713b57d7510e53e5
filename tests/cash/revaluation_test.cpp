/*
 * Revalues foreign-currency cash desks from a list of desks through to posted documents. The
 * fixture's at_rate enters a rate and ticks the row, prepocti_kurz fills in the difference and its
 * account in the list, zkontroluj checks the ticked rows, and prepocet writes documents, journal
 * lines and the new crown balance. The tests keep that order and then compare the list, the tables
 * and the last prompt.
 */
#include "cash/revaluation.h"

#include "dictionary/operace.h"
#include "dictionary/pokl.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PKURSY;
using testing::ElementsAre;

struct RevaluationTest : PostingTest {
    /// The desk PE, 1 000 EUR booked at 25 000 Kč, revalued at a new rate.
    Row& at_rate(const Decimal& rate) {
        // The list must stand on the first desk, because row() reads the current one, both here
        // and after the recalculation.
        revaluation.list().move_to(0);
        Row row = revaluation.list().row();
        revaluation.list().rows().update(row.set(NKURS, rate).set(PREPOC, true));
        revaluation.prepocti_kurz();
        shown = revaluation.list().row();
        return shown;
    }
    Row desk() { return *kh.table(POKL::table).find(POKL::DRUPO, "PE"); }
    std::vector<Row> documents() { return kh.table(POKLADNA::table).rows(); }

    Revaluation revaluation{kh, cash_revaluation};
    Row shown;
};

TEST_F(RevaluationTest, ListsTheForeignDesksAtTheCurrentRates) {
    ASSERT_EQ(revaluation.list().size(), 1);
    const Row row = revaluation.list().row();
    EXPECT_EQ(row[DRUPO], "PE");
    EXPECT_EQ(row[OBDOBI], 201401);
    EXPECT_EQ(row[NKURS], 25);
    EXPECT_EQ(row[ZISK], 0);
    EXPECT_EQ(row[PUCET], kh.dod()[DOD::UCETKR_N]);
}

TEST_F(RevaluationTest, PostsAGainAndALossEachAsADocumentOfItsSeries) {
    // With CISPO off, gains and losses are numbered apart: the gain takes 1 and the loss takes 50
    // from CISPOV.
    change(POKL::table, POKL::DRUPO, "PE", [](Row& desk) { desk.set(POKL::CISPO, false).set(POKL::CISPOV, 50); });
    EXPECT_EQ(at_rate(26)[ZISK], 1'000);
    EXPECT_EQ(shown[PUCET], kh.dod()[DOD::UCETKR_V]);
    ASSERT_TRUE(revaluation.zkontroluj());
    ASSERT_TRUE(revaluation.prepocet());
    EXPECT_EQ(revaluation.list().row()[ZUSTPO], 26'000);
    EXPECT_FALSE(revaluation.list().row()[PREPOC]);

    // The second difference starts from the balance just posted: 1 000 × 24.5 − 26 000 = −1 500.
    // The posting cleared the tick, so at_rate has to set it again.
    at_rate(24.5_d);
    EXPECT_EQ(shown[ZISK], -1'500);
    ASSERT_TRUE(revaluation.zkontroluj() && revaluation.prepocet());

    const QString gain = QString::number(kh.dod()[DOD::UCETKR_V]);
    const QString loss = QString::number(kh.dod()[DOD::UCETKR_N]);
    EXPECT_THAT(journal(), ElementsAre("21100 MD 1000", gain + " Dal 1000", "21100 Dal 1500", loss + " MD 1500"));
    const std::vector<Row> saved = documents();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0][POKLADNA::CVUPO], 1);
    EXPECT_EQ(saved[1][POKLADNA::CVUPO], 50);
    EXPECT_EQ(saved[1][POKLADNA::NAZPO], "Přepoč. KR k 15.01.2014");
    EXPECT_EQ(saved[1][POKLADNA::KURSPO], 24.5_d);
    EXPECT_TRUE(saved[1][POKLADNA::ZRUPO]);
    EXPECT_EQ(saved[1][POKLADNA::DRFPO], "UC");
    EXPECT_EQ(desk()[POKL::ZUSTPO], 24'500);
    EXPECT_EQ(desk()[POKL::ZUSTMPO], 1'000);
    EXPECT_EQ(kh.table(OPERACE::table).rows().back()[OPERACE::POPIS], "Pokladna - kurz.rozdíl");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(RevaluationTest, ARefusedCheckOrLockWritesNothing) {
    at_rate(26);
    revaluation.datum = Date(2014, 2, 3);
    EXPECT_FALSE(revaluation.zkontroluj());
    EXPECT_EQ(prompts.last_text(), "Datum neodpovídá období pokladny PE");

    // With the date valid again, only the unknown account can make the check fail.
    revaluation.datum = kh.datum();
    Row row = revaluation.list().row();
    revaluation.list().rows().update(row.set(PUCET, 99999));
    EXPECT_FALSE(revaluation.zkontroluj());

    // Recalculating chooses the account by the sign of the difference, which replaces the 99999
    // typed above.
    at_rate(26);
    const auto other = second_station();
    const Lock held = other->kh.z_flock(HLAKNIF::table);
    EXPECT_FALSE(revaluation.prepocet());
    EXPECT_EQ(prompts.last_text(), "Kurzové rozdíly nebyly přepočítány.");
    EXPECT_TRUE(documents().empty());
    EXPECT_EQ(revaluation.list().row()[ZISK], 1'000);
}

TEST_F(RevaluationTest, AnEmptyCurrencyBalanceClearsTheCrownsAndTheTickedRowsArePrinted) {
    change(POKL::table, POKL::DRUPO, "PE", [](Row& desk) { desk.set(POKL::ZUSTMPO, 0); });
    Revaluation emptied(kh, cash_revaluation);
    // No currency is left, but 25 000 Kč still stand on the desk: 0 × 25 − 25 000 = −25 000.
    EXPECT_EQ(emptied.list().row()[ZISK], -25'000);

    const auto prints = capture_prints(station);
    emptied.tisk();
    EXPECT_TRUE(prints->jobs.empty()) << "nothing is ticked";
    Row row = emptied.list().row();
    emptied.list().rows().update(row.set(PREPOC, true));
    emptied.tisk();
    ASSERT_EQ(prints->jobs.size(), 1u);
    EXPECT_EQ(prints->last().rows.size(), 1u);
}

}
}
