/*
 * Checks the search of the ledger for an amount, which returns whole groups of lines and not
 * single hits. Lines of KNIHA are grouped by a run of one text, journal rows by ID_OPERACE. In the
 * expected strings the first column numbers the group, and the second is Ano for a line that
 * matches and Ne for one brought in by its group.
 */
#include "generalledger/amount_search.h"
#include "ledger_fixture.h"

namespace vorn {
namespace {

struct AmountSearchTest : LedgerFixture {
    QStringList found(AmountSearch search) {
        // A search given no periods covers the whole year; the parameter is a copy, so the
        // caller's search is not changed.
        if (search.periods == NumberRange{})
            search.periods = {201401, 201412};
        return lines(search.rows(kh), {HLEDEJ_KC::ID, HLEDEJ_KC::ANO, HLEDEJ_KC::DOKLAD, HLEDEJ_KC::UCET, HLEDEJ_KC::MD,
                                       HLEDEJ_KC::DAL});
    }
    void line(int period, int account, Decimal md, Decimal dal, const char* text) {
        add(KNIHA::table, {{KNIHA::OBDOBI, period},
                           {KNIHA::UCET, account},
                           {KNIHA::MD, md},
                           {KNIHA::DAL, dal},
                           {KNIHA::POZN, text},
                           {KNIHA::DDRUH, "ID"},
                           {KNIHA::DOKLAD, 7}});
    }
};

TEST_F(AmountSearchTest, EachSideFindsItsOwnLines) {
    line(201401, 50100, 100, 0, "Nákup");
    line(201401, 60200, 0, 100, "Prodej");
    line(201401, 21100, 0, 0, "Nula");
    struct Case {
        AmountSearch::Side side;
        Decimal amount, tolerance;
        QStringList expected;
    };
    using enum AmountSearch::Side;
    // 99.50 with a tolerance of 0.50 just reaches 100, so the bound itself still matches. The
    // search for 0 finds the line with zero on both sides, not the empty side of the other two.
    for (const auto& [side, amount, tolerance, expected] : {
             Case{Either, 100, 0, {"1 Ano OD-ID-7 50100 100 0", "2 Ano OD-ID-7 60200 0 100"}},
             Case{Debit, 100, 0, {"1 Ano OD-ID-7 50100 100 0"}},
             Case{Credit, Decimal::from_units(9950, 2), Decimal::from_units(50, 2), {"1 Ano OD-ID-7 60200 0 100"}},
             Case{Either, 0, 1, {"1 Ano OD-ID-7 21100 0 0"}},
         })
        EXPECT_EQ(found({.castka = amount, .tolerance = tolerance, .strana = side}), expected);
}

TEST_F(AmountSearchTest, AGroupIsListedWholeAndOnce) {
    // A line of a period outside the search neither joins nor ends the run of one text.
    line(201402, 50100, 250, 0, "Faktura");
    line(201405, 50100, 999, 0, "Faktura");
    line(201402, 32100, 0, 250, "Faktura");
    line(201402, 34300, 30, 0, "Jiný text");
    // The journal: an operation with two matching lines, and an exported line that never shows.
    using namespace HLAKNIF;
    add(POKLADNA::table, {{POKLADNA::ID, "P0000000001"}, {POKLADNA::OZNPO, "01"}, {POKLADNA::CVUPO, 12}});
    const Values cash{{DTYP, "PO"}, {DID, "P0000000001"}, {ID_OPERACE, "X0000000001"}};
    post(201403, 21100, 250, 0, cash);
    post(201403, 60200, 0, 250, cash);
    // 5 does not match 250, but the row belongs to operation X0000000001 and is listed with Ne.
    post(201403, 34300, 5, 0, cash);
    post(201403, 34300, 0, 250, {{DTYP, "PO"}, {DID, "P0000000001"}, {ID_OPERACE, "X0000000001"}, {EXPORT, true}});
    post(201403, 21100, 250, 0, {{DTYP, "PO"}, {DID, "P0000000009"}, {ID_OPERACE, "X0000000002"}});

    EXPECT_EQ(found({.castka = 250, .tolerance = 0, .periods = {201401, 201404}}),
              (QStringList{"1 Ano OD-ID-7 50100 250 0", "1 Ano OD-ID-7 32100 0 250", "2 Ano PO-01-12 21100 250 0",
                           "2 Ano PO-01-12 60200 0 250", "2 Ne PO-01-12 34300 5 0", "3 Ano PO-??? 21100 250 0"}));
}

}
}
