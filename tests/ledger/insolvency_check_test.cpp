#include "dictionary/faktury.h"
#include "ledger/insolvency_check.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

const char* page = "Výsledky hledání\r\n"
                   "Spisová značka: KSPH 38 INS 1234/2014\r\n"
                   "Jméno/název: Stavby Dvořák a.s.\r\n"
                   "IČ: 12345678\r\n"
                   "Rodné číslo/dat. narození: /\r\n"
                   "Sídlo: Praha 4, Dlouhá 5\r\n"
                   "Stav řízení: Moratorium\r\n"
                   "Poslední změna:  15.01.2014 10:00\r\n"
                   "Spisová značka: MSPH 99 INS 7/2014\n"
                   "Jméno/název: Jan Novák\n"
                   "IČ: \n"
                   "Rodné číslo/dat. narození: 800101/1234/01.01.1980\n"
                   "Bydliště: Brno\n"
                   "Stav řízení: Konkurs\n"
                   "Změna: 02.02.2014\n"
                   "Spisová značka: KSBR 1 INS 3/2014\n"
                   "Jméno/název: Další s.r.o.\n"
                   "Spisová značka: poslední";

TEST(InsolvencyCheckTest, ReadsRecordsOfSevenLinesAndLeavesWhatIsMissingEmpty) {
    const MemoryRows records = read_register_text(page);
    ASSERT_EQ(records.count(), 3);
    using namespace INSOLV1;
    const std::vector<Row> rows = records.rows();
    EXPECT_EQ(rows[0][SPIS_ZN].trimmed(), "KSPH 38 INS 1234/2014");
    EXPECT_EQ(rows[0][JMENO], "Stavby Dvořák a.s.");
    EXPECT_EQ(rows[0][ICO], "12345678");
    EXPECT_EQ(rows[0][RC], "");
    EXPECT_EQ(rows[0][ADRESA], "Praha 4, Dlouhá 5");
    EXPECT_EQ(rows[0][STAV], "Moratorium");
    EXPECT_EQ(rows[0][DATUM], "15.01.2014");
    EXPECT_EQ(rows[1][RC], "800101/1234");
    EXPECT_EQ(rows[1][DAT_NAR], "01.01.1980");
    EXPECT_EQ(rows[1][ADRESA], "Brno");
    EXPECT_EQ(rows[2][JMENO], "Další s.r.o.");
    EXPECT_EQ(rows[2][STAV], "");
}

struct InsolvencyMatchTest : PostingTest {
    void issued(const Decimal& amount, qint64 partner, qint64 company) {
        const QString id = invoice("OF", amount);
        change(FAKTURY::table, FAKTURY::ID, id,
               [&](Row& row) { row.set(FAKTURY::CFMFA, partner).set(FAKTURY::ICOFA, company); });
    }
};

TEST_F(InsolvencyMatchTest, SumsEveryGroupOfTheMatchedCustomer) {
    issued(100, 12345678, 0);
    issued(200, 12345678, 12345678);
    issued(50, 7, 87654321);
    const QString received = invoice("DF", 999);
    change(FAKTURY::table, FAKTURY::ID, received, [](Row& row) { row.set(FAKTURY::ICOFA, 11111111); });
    MemoryRows records(INSOLV1::columns);
    for (const char* company : {"12345678", "87654321", "", "11111111"})
        records.append(records.blank().set(INSOLV1::ICO, company));
    const InsolvencyMatch matched = match_debtors(kh, records);
    EXPECT_EQ(matched.matches, 2);
    const std::vector<Row> rows = matched.rows.rows();
    EXPECT_EQ(rows[0][INSOLV0::POCET], 2);
    EXPECT_EQ(rows[0][INSOLV0::DLUZI], 300_d);
    EXPECT_EQ(rows[1][INSOLV0::DLUZI], 50_d);
    EXPECT_EQ(rows[2][INSOLV0::POCET], 0);
    EXPECT_EQ(rows[3][INSOLV0::POCET], 0);
}

}
}
