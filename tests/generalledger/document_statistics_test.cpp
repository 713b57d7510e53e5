/*
 * Checks the statistics of documents per book over a range of periods. The expected strings end
 * with the lowest number, the highest number, the documents and the postings. For cash, bank and
 * invoices the documents come from their own tables and the postings from the journal, so a book
 * can appear through either alone.
 */
#include "generalledger/document_statistics.h"
#include "ledger_fixture.h"

namespace vorn {
namespace {

using namespace XSTAT;

struct DocumentStatisticsTest : LedgerFixture {
    QStringList counted(int from, int to) {
        return lines(DocumentStatistics{.periods = {from, to}}.rows(kh),
                     {TYP, DRUH, NAZ_TYPU, COD, CDO, POCET, POCETU});
    }
};

TEST_F(DocumentStatisticsTest, CountsEachBookOfTheRange) {
    // 15 to 40 makes 26 numbers; without 20 and 33 the count is 24, while the bounds stay 15 and
    // 40.
    for (int number = 15; number <= 40; ++number)
        if (number != 20 && number != 33)
            add(POKLADNA::table, {{POKLADNA::OBDPO, 201403}, {POKLADNA::OZNPO, "01"}, {POKLADNA::CVUPO, number}});
    // Posted in the range, though the document lies before it.
    add(POKLADNA::table, {{POKLADNA::ID, "P0000000099"}, {POKLADNA::OBDPO, 201401}, {POKLADNA::OZNPO, "02"}});
    post(201403, 21100, 10, 0, {{HLAKNIF::DTYP, "PO"}, {HLAKNIF::DID, "P0000000099"}});
    // Three statements of ten items count as 30 documents, but the bounds are the statement
    // numbers 1 and 3, the thousands of CVUPL.
    for (int statement = 1; statement <= 3; ++statement)
        for (int item = 1; item <= 10; ++item)
            add(PLATBY::table,
                {{PLATBY::OBDPL, 201403}, {PLATBY::BANPL, "01"}, {PLATBY::CVUPL, statement * 1000 + item}});
    add(FAKTURY::table, {{FAKTURY::ID, "D0000000001"},
                         {FAKTURY::OBDFA, 201403},
                         {FAKTURY::SMEFA, "D"},
                         {FAKTURY::DRUFA, "10"},
                         {FAKTURY::SBOFA, 7}});
    post(201403, 32100, 0, 10, {{HLAKNIF::DTYP, "FD"}, {HLAKNIF::DID, "D0000000001"}});
    post(201403, 32100, 10, 0, {{HLAKNIF::DTYP, "ZA"}, {HLAKNIF::STYP, "FD"}, {HLAKNIF::SID, "D0000000001"}});
    post(201403, 39500, 10, 0, {{HLAKNIF::DTYP, "ZA"}});
    post(201404, 39500, 10, 0, {{HLAKNIF::DTYP, "ZA"}});
    // Five lines under three numbers give 3 documents and 5 postings. Number 0 counts as a
    // document but not as the lowest number, which is 3.
    for (const auto& [number, lines] : {std::pair(0, 2), {5, 2}, {3, 1}})
        for (int line = 0; line < lines; ++line)
            add(KNIHA::table, {{KNIHA::OBDOBI, 201403}, {KNIHA::DDRUH, "ID"}, {KNIHA::DOKLAD, number}});

    EXPECT_EQ(counted(201402, 201403), (QStringList{"AB 01 Bankovní účty 1 3 30 0", "AP 01 Pokladny 15 40 24 0",
                                                    "AP 02 Pokladny 0 0 0 1", "FD 10 Dodavatelské faktury 7 7 1 2",
                                                    "ID ID Interní doklady 3 5 3 5", "ZA ?? ??? 0 0 0 1"}));
    EXPECT_EQ(counted(201404, 201404), QStringList{"ZA ?? ??? 0 0 0 1"});
}

}
}
