/*
 * Compares helpers for amounts in words, periods, exchange rates and VAT with worked results. The
 * plain tests call pure functions, while those on PostingTest first change the firm, an account or
 * the currency register and then ask for results. The VAT tests run short-lived calculators over
 * one shared row, so a step starts from what the steps before it left there.
 */
#include "dictionary/meny.h"
#include "dictionary/uctyb.h"
#include "frame/periods.h"
#include "posting/cslovy.h"
#include "posting/vat_breakdown.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

TEST(AmountInWords, DeclinesEachGroup) {
    // The noun follows its group's count: 2'000 gives "tisíce", 12'000'000 "milionů". Empty groups
    // are silent, and so is a zero before hundredths: 0.05 is just "5/100".
    const std::pair<Decimal, const char*> cases[] = {
        {0, "nula"},
        {2, "dvě"},
        {111, "jednostojedenáct"},
        {1'200, "jedentisícdvěstě"},
        {2'000, "dvatisíce"},
        {12'000'000, "dvanáctmilionů"},
        {21'000'000, "dvacetjedenmilion"},
        {1'234'567.50_d, "jedenmiliondvěstětřicetčtyřitisícepětsetšedesátsedm50/100"},
        {2'000'000'001, "dvěmiliardyjedna"},
        {-12.50_d, "mínusdvanáct50/100"},
        {0.05_d, "5/100"},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(cslovy(amount), words);
}

TEST(Periods, CarryWholeYearsInBothDirections) {
    EXPECT_EQ(addobd(201412, 0, 1), 201501);
    EXPECT_EQ(addobd(201401, 0, -13), 201212);
    // The year and the months add up before the carry: 201401 plus a year is 201501, and 11 months
    // back is 201402.
    EXPECT_EQ(addobd(201401, 1, -11), 201402);
    EXPECT_EQ(addobd(201400, 0, 0), 201312);
    EXPECT_EQ(addobd(201413, 0, 0), 201501);
}

TEST_F(PostingTest, AUnitsEntryPeriodNeverLiesBehindItsPostingPeriod) {
    change_firm(kh.dod().set(DOD::DBANK_POR, true).set(DOD::DOBDB_POR, 201404).set(DOD::DOBDJB, true));
    struct Case {
        int own_posting, own_entry, posting, entry;
    };
    // With no periods of its own, the account takes the firm's. In the second case its entry
    // period 201402 is raised to the posting period 201403.
    for (const Case& c :
         {Case{0, 0, 201401, 201404}, {201403, 201402, 201403, 201403}, {201402, 201403, 201402, 201403}}) {
        change(UCTYB::table, UCTYB::DRUUC, "B1",
               [&](Row& row) { row.set(UCTYB::OBDJB, c.own_posting).set(UCTYB::OBDJB_POR, c.own_entry); });
        EXPECT_EQ(aktualni_obdobi::banky(kh, "B1"), c.posting);
        EXPECT_EQ(aktualni_obdobi::banky(kh, "B1", PeriodFor::Entry), c.entry);
    }
}

TEST_F(PostingTest, ConversionTakesOnlyTheUnitFromTheRegister) {
    Table& currencies = kh.table(MENY::table);
    currencies.append(currencies.blank().set(MENY::MENA, "HUF").set(MENY::MNOZST, 100).set(MENY::KURS, 9));
    // The register's unit of 100 applies but its rate of 9 does not: 1000 * 7.5 / 100 = 75, where
    // 9 would give 90.
    EXPECT_EQ(mena_kc(kh, 1000, "HUF", 7.5_d), 75);
    EXPECT_EQ(kc_mena(kh, 75, "HUF", 7.5_d), 1000);
    EXPECT_EQ(mena_kc(kh, 1, "EUR", 0.005_d), 0.01_d);
    // A zero rate yields 0 instead of a division by zero.
    EXPECT_EQ(kc_mena(kh, 100, "EUR", 0), 0);
    EXPECT_EQ(kurs_kc(kh, "HUF"), 9);
    EXPECT_EQ(kurs_kc(kh, "XXX"), 1);
}

struct VatBreakdownTest : testing::Test {
    using enum VatBreakdown::Regime;

    VatBreakdown of(const Decimal& total, VatBreakdown::Regime regime = Included, bool to_tenths = false) {
        return {row, cash_tax, {15, 21, to_tenths}, regime, total};
    }
    std::vector<Decimal> parts() const {
        const TaxFields& f = cash_tax;
        return {row[f.cas0], row[f.cas1], row[f.dan1], row[f.cas2], row[f.dan2], row[f.zaloha]};
    }

    Row row{Schema::make(POKLADNA::columns)};
};

using testing::ElementsAre;

TEST_F(VatBreakdownTest, SplitsTheTotalByRegimeAndRounding) {
    of(1000).all_at(VatRate::Basic);
    EXPECT_THAT(parts(), ElementsAre(0, 0, 0, 826.45_d, 173.55_d, 0));
    of(1000, Included, true).all_at(VatRate::Basic);
    EXPECT_THAT(parts(), ElementsAre(0, 0, 0, 826.4_d, 173.6_d, 0));
    // Tax of 13.04 becomes 13.1, not the nearest tenth 13.0, and the base takes the rest, so both
    // still sum to 100.
    of(100, Included, true).all_at(VatRate::Reduced);
    EXPECT_THAT(parts(), ElementsAre(0, 86.9_d, 13.1_d, 0, 0, 0));
    of(1000, OnTop).all_at(VatRate::Basic);
    EXPECT_THAT(parts(), ElementsAre(0, 0, 0, 1000, 210, 0));
    of(1000, ReverseCharge).all_at(VatRate::Reduced);
    EXPECT_THAT(parts(), ElementsAre(0, 1000, 0, 0, 0, 0));
}

TEST_F(VatBreakdownTest, ProposesWhatTheOtherPartsLeaveUnlessTheyMatch) {
    row.set(cash_tax.cas1, 100).set(cash_tax.dan1, 15).set(cash_tax.zaloha, 7);
    // The old 7 in `zaloha` is dropped, not deducted: 236 - 115 leaves 121, which is 100 and 21.
    of(236).propose_base(VatRate::Basic);
    EXPECT_THAT(parts(), ElementsAre(0, 100, 15, 100, 21, 0));
    // The others leave 115.8 here; the 115 present is less than one away, so it stays.
    of(236.8_d).propose_base(VatRate::Reduced);
    of(236.8_d).finish();
    EXPECT_THAT(parts(), ElementsAre(0, 100, 15, 100, 21, 0));
    of(300.4_d).finish();
    EXPECT_THAT(parts(), ElementsAre(0, 100, 15, 100, 21, 64));
    of(400).propose_exempt();
    EXPECT_THAT(parts(), ElementsAre(164, 100, 15, 100, 21, 0));
}

TEST(VatRateText, HasOnlyTheDecimalsItNeeds) {
    EXPECT_EQ(tx_sazba(20.00_d), "20");
    EXPECT_EQ(tx_sazba(7.5_d), "7,5");
    EXPECT_EQ(tx_sazba(10.25_d), "10,25");
}

}
}
