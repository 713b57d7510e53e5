/*
 * Stores four payments of one account and checks what the bank book makes of them: the rows that a
 * set of conditions selects, the turnovers with their running balance, and the printed shapes.
 * selected() turns the rows found back into positions in `ids`, so the expectations name items 0
 * to 3 in the order the fixture stored them. Prints are read back from `prints` and messages from
 * `prompts`.
 */
#include "bank/bank_book.h"

#include "dictionary/uctyb.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;
using testing::ElementsAre;
using testing::HasSubstr;

/// Items of the account B1, which opened the year with 5 000: on statement 5 an income of 1 000 and a payment of
/// 300 on the 15th, then statement 6 with 200 on the same day; on statement 7 in February a payment of 50.
struct BankBookTest : PostingTest {
    BankBookTest() {
        change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::POC_ROK, 5'000); });
        ids << item(5, 1'000, 201401, Date(2014, 1, 15)) << item(5, -300, 201401, Date(2014, 1, 15))
            << item(6, 200, 201401, Date(2014, 1, 15)) << item(7, -50, 201402, Date(2014, 2, 3));
        // Item 1 alone gets this name and the symbol 511, so the conditions on text and on symbol
        // can each be expected to find just that one. The apostrophe shows that such a character
        // in the searched text is taken as it stands.
        change(PLATBY::table, ID, ids[1], [](Row& row) { row.set(ADRPL, "Nájem O'Brien").set(CISPL, 511); });
    }
    QString item(int statement, const Decimal& amount, int period, Date day) {
        Banka item(kh);
        item.cvupl3 = statement;
        item.set(BANPL, "B1").set(DATPL, day).set(CASPL, amount).set(ADRPL, "Platba");
        EXPECT_TRUE(item.uloz());
        // The period goes straight into the stored row after the save, so it is the one passed
        // here, whatever uloz() put into OBDPL.
        change(PLATBY::table, ID, item.id(), [&](Row& row) { row.set(OBDPL, period); });
        return item.id();
    }
    QStringList selected(const BankBookConditions& conditions) {
        QStringList found;
        // A row that is none of the fixture's items would appear as "-1", because indexOf() does
        // not find its id.
        for (const Row& row : bank_book_rows(kh, conditions))
            found << QString::number(ids.indexOf(row[ID]));
        return found;
    }
    QStringList turnovers(const BankBookConditions& conditions) {
        QStringList lines;
        for (const Row& line : daily_turnovers(kh, conditions).rows())
            lines << line.value("vypis").to_text() + ": " + line.value("pocatek").to_decimal().to_string() + " +" +
                         line.value("prijem").to_decimal().to_string() + " -" +
                         line.value("vydej").to_decimal().to_string() + " = " +
                         line.value("konec").to_decimal().to_string();
        return lines;
    }

    QStringList ids;
    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
};

TEST_F(BankBookTest, SelectsByTheTickedConditions) {
    const std::pair<Decimal, Decimal> default_amounts{0, 99'999'999.99_d};
    const struct {
        BankBookConditions conditions;
        std::vector<const char*> found;
        const char* text;
    } cases[] = {
        {{}, {"0", "1", "2", "3"}, " "},
        {{.obdobi = std::pair(201402, 201402)}, {"3"}, "OBDOBĺ=2014/02"},
        {{.ucet = "B1", .vypisy = std::pair(5, 6)}, {"0", "1", "2"}, "BANK=B1 & 5<=VÝPIS<=6"},
        // Money paid out is below the amounts' default start.
        {{.castka = default_amounts}, {"0", "2"}, "0,00<=ČÁSTKA<=99999999,99"},
        {{.vars = std::pair<qint64, qint64>(511, 511)}, {"1"}, "VARS=511,00"},
        {{.popis = " o'brien "}, {"1"}, "TEXT-o'brien"},
    };
    // ElementsAreArray compares the order as well. The last case is typed with spaces around it
    // and in lower case, yet finds "Nájem O'Brien", and the text shows it trimmed.
    for (const auto& [conditions, found, text] : cases) {
        EXPECT_THAT(selected(conditions), testing::ElementsAreArray(found)) << text;
        EXPECT_EQ(conditions.text(), text);
    }
}

TEST_F(BankBookTest, TheDailyTurnoversRunFromTheOpeningBalanceOverTheWholeYear) {
    // Both items of statement 5 fall into one line: 5 000 + 1 000 - 300 = 5 700, which then opens
    // statement 6.
    EXPECT_THAT(turnovers({}), ElementsAre("5: 5000.00 +1000.00 -300.00 = 5700.00",
                                           "6: 5700.00 +200.00 -0.00 = 5900.00", "7: 5900.00 +0.00 -50.00 = 5850.00"));
    // A later range starts from the balance that the earlier days left.
    EXPECT_THAT(turnovers({.datum = std::pair(Date(2014, 2, 1), Date(2014, 2, 28))}),
                ElementsAre("7: 5900.00 +0.00 -50.00 = 5850.00"));

    ASSERT_TRUE(tisk_bankovnich_vypisu(kh, {.ucet = "B1"}, BankBookShape::DailyTurnover));
    EXPECT_EQ(prints->last().layout, "obraty_pl") << "no account in a foreign currency";
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Účet=B1"));
}

TEST_F(BankBookTest, ThePostingShapeListsTheLinesOfEachItemAndAnUnpostedOneOnce) {
    // Item 0 is posted and item 1, on the same statement, is not, so the shape has to show both
    // kinds. uctovat() comes first, as it prepares the lines that post() writes.
    auto posted = load_payment(ids[0]);
    posted->uctovat();
    posted->post(zamkni_hkf(kh, {Book::Bank}), posted->amount());
    ASSERT_TRUE(tisk_bankovnich_vypisu(kh, {.vypisy = std::pair(5, 5)}, BankBookShape::Posting));
    const QString text = prints->last_text();
    EXPECT_THAT(text.toStdString(), HasSubstr("Dal  1 000,00")) << text.toStdString();
    EXPECT_EQ(prints->last().rows.size(), 2u) << "the counter-line of the first, the second item alone";

    // The fixture has no item on XX: an empty selection ends in this message and false.
    EXPECT_FALSE(tisk_bankovnich_vypisu(kh, {.ucet = "XX"}, BankBookShape::Crowns));
    EXPECT_EQ(prompts.last_text(), "Žádný doklad neodpovídá Vaší podmínce.");
    EXPECT_TRUE(tisk_bankovnich_vypisu(kh, {}, BankBookShape::Crowns, path("vypisy.xls")));
}

}
}
