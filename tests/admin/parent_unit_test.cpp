/*
 * Takes a unit's account turnovers for one period through a file into a parent installation, where
 * they must arrive as one document. A test fills the unit's books, calls write_turnovers, then
 * import, which chains read_turnovers and store_turnovers and returns the stored header. The
 * result is judged per account: turnovers_of sums the unit's books, document_lines the parent's
 * lines under the header's ID. The installations have separate books and prompts; only the file in
 * the shared exchange folder passes between them.
 */
#include "admin/parent_unit.h"

#include "dictionary/anucty.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "support/sample_firm.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

using Turnovers = std::map<int, std::pair<Decimal, Decimal>>;

/// What the unit's ledger and journal hold in the period, per account.
Turnovers turnovers_of(Kh& kh, int period) {
    Turnovers sums;
    kh.table(KNIHA::table).scan([&](const Row& line) {
        if (line[KNIHA::OBDOBI] == period) {
            sums[line[KNIHA::UCET]].first += line[KNIHA::MD];
            sums[line[KNIHA::UCET]].second += line[KNIHA::DAL];
        }
    });
    kh.table(HLAKNIF::table).scan([&](const Row& line) {
        if (line[HLAKNIF::OBDOBI] == period) {
            sums[line[HLAKNIF::UCET]].first += line[HLAKNIF::MD];
            sums[line[HLAKNIF::UCET]].second += line[HLAKNIF::DAL];
        }
    });
    // Map equality counts keys as well as sums, so an account left at {0, 0} would make equal
    // turnovers differ. The two sides are tested apart: {500, 500} nets to zero but stays.
    std::erase_if(sums, [](const auto& sum) { return sum.second.first == 0 && sum.second.second == 0; });
    return sums;
}

// Lines are picked by ID, not by document number, because a repeated import keeps the number and
// changes the ID. Zero sums are kept here, so a needless zero line in the parent shows up as a
// difference.
Turnovers document_lines(Kh& kh, const QString& id) {
    Turnovers sums;
    kh.table(KNIHA::table).scan([&](const Row& line) {
        if (line[KNIHA::DID] == id) {
            sums[line[KNIHA::UCET]].first += line[KNIHA::MD];
            sums[line[KNIHA::UCET]].second += line[KNIHA::DAL];
        }
    });
    return sums;
}

struct ParentUnitTest : testing::Test {
    // Only this unit gets the sample data; a test that needs entries in the other unit's ledger
    // adds them itself.
    ParentUnitTest() { fill_sample_firm(unit); }

    // Needs a file that can be read, since both the rows and the header found are dereferenced.
    // The header is looked up by number and kind together.
    Row import(const QString& path) {
        const auto rows = read_turnovers(parent.kh, path);
        EXPECT_TRUE(rows);
        const int number = store_turnovers(parent.kh, *rows);
        return *parent.kh.table(IDOKLADY::table).first([&](const Row& header) {
            return header[IDOKLADY::DOKLAD] == number && header[IDOKLADY::DRUH] == "OD";
        });
    }

    TestInstallation unit;
    TestInstallation other_unit;
    TestInstallation parent;
    TempFolder exchange;
};

TEST_F(ParentUnitTest, EachUnitsPeriodComesBackAsOneDocumentOfItsTurnovers) {
    const auto first = write_turnovers(unit.kh, 201401, 5, exchange.path());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->endsWith("ns5_201401.dbf"));
    Table& other_ledger = other_unit.kh.table(KNIHA::table);
    // A balanced entry, so the expected turnovers are 31100 {500, 0} and 60200 {0, 500}. Its STR
    // is 3 although the unit is exported as 7.
    for (const auto& [account, debit, credit] : {std::tuple{31100, 500, 0}, std::tuple{60200, 0, 500}})
        other_ledger.append(other_ledger.blank()
                                .set(KNIHA::OBDOBI, 201401)
                                .set(KNIHA::UCET, account)
                                .set(KNIHA::STR, 3)
                                .set(KNIHA::MD, Decimal(debit))
                                .set(KNIHA::DAL, Decimal(credit)));
    const auto second = write_turnovers(other_unit.kh, 201401, 7, exchange.path());
    ASSERT_TRUE(second);

    // Two empty maps are equal, so without this check the comparison below could pass with nothing
    // transferred.
    ASSERT_FALSE(turnovers_of(unit.kh, 201401).empty());
    const Row from_first = import(*first);
    const Row from_second = import(*second);
    EXPECT_EQ(from_first[IDOKLADY::POZN], "Středisko:   5");
    EXPECT_EQ(document_lines(parent.kh, from_first[IDOKLADY::ID]), turnovers_of(unit.kh, 201401));
    EXPECT_EQ(document_lines(parent.kh, from_second[IDOKLADY::ID]), turnovers_of(other_unit.kh, 201401));
    // The number given at export, 5, must stand on all lines of the document.
    EXPECT_FALSE(parent.kh.table(KNIHA::table).first([&](const Row& line) {
        return line[KNIHA::DID] == from_first[IDOKLADY::ID] && line[KNIHA::STR] != 5;
    }));
    EXPECT_TRUE(parent.prompts.has_shown("budou uložena jako doklad číslo: "));

    // Again: the same document, its lines replaced, under a new identity.
    const Row again = import(*first);
    // The number stays, the ID changes and nothing is left under the old ID, so importing a file
    // twice does not double the turnovers.
    EXPECT_EQ(again[IDOKLADY::DOKLAD], from_first[IDOKLADY::DOKLAD]);
    EXPECT_NE(again[IDOKLADY::ID], from_first[IDOKLADY::ID]);
    EXPECT_EQ(document_lines(parent.kh, again[IDOKLADY::ID]), turnovers_of(unit.kh, 201401));
    EXPECT_TRUE(document_lines(parent.kh, from_first[IDOKLADY::ID]).empty());
}

TEST_F(ParentUnitTest, AccountsAreSummedUnderTheParentsNumbers) {
    Table& accounts = other_unit.kh.table(ANUCTY::table);
    for (const int account : {31100, 31101})
        if (!accounts.find(ANUCTY::AUCET, account))
            accounts.append(accounts.blank().set(ANUCTY::AUCET, account));
    // Dividing by 100 drops the last two digits: 31100 and 31101 both give 311, so both are sent
    // to 31199.
    for (Row& account : accounts.rows([](const Row& row) { return row[ANUCTY::AUCET] / 100 == 311; }))
        accounts.update(account.set(ANUCTY::AUCETN, 31199));
    Table& ledger = other_unit.kh.table(KNIHA::table);
    // Two debits of 100 on different accounts must merge into one sum of 200 on 31199. The period
    // ends in 00, which is what sets ZUST on the header.
    for (const int account : {31100, 31101})
        ledger.append(ledger.blank().set(KNIHA::OBDOBI, 201400).set(KNIHA::UCET, account).set(KNIHA::MD, Decimal(100)));
    const Row header = import(*write_turnovers(other_unit.kh, 201400, 2, exchange.path()));
    EXPECT_EQ(document_lines(parent.kh, header[IDOKLADY::ID]), (Turnovers{{31199, {Decimal(200), Decimal()}}}));
    EXPECT_TRUE(header[IDOKLADY::ZUST]) << "a period 00 is an opening balance";
}

TEST_F(ParentUnitTest, RefusesAFileOfSeveralPeriodsOrTheWrongShape) {
    EXPECT_FALSE(write_turnovers(unit.kh, 201401, 0, exchange.path()));
    MemoryRows mixed(NS_IMP::columns);
    // The two rows differ only in the period, so the refusal cannot come from the STR value.
    mixed.append(mixed.blank().set(NS_IMP::OBDOBI, 201401).set(NS_IMP::STR, 1).set(NS_IMP::MD, Decimal(1)));
    mixed.append(mixed.blank().set(NS_IMP::OBDOBI, 201402).set(NS_IMP::STR, 1).set(NS_IMP::MD, Decimal(1)));
    create_table(exchange.path("mixed.dbf"), mixed, TableFormat::Plain);
    // Only UCET departs from the expected columns: it is text here, while the others are taken
    // from NS_IMP unchanged.
    const Column text_account("UCET", FieldType::Text, 8);
    MemoryRows shaped(Schema::make(
        {Column(NS_IMP::OBDOBI), text_account, Column(NS_IMP::STR), Column(NS_IMP::MD), Column(NS_IMP::DAL)}));
    shaped.append(shaped.blank());
    create_table(exchange.path("shaped.dbf"), shaped, TableFormat::Plain);
    EXPECT_FALSE(read_turnovers(parent.kh, exchange.path("mixed.dbf")));
    EXPECT_FALSE(read_turnovers(parent.kh, exchange.path("shaped.dbf")));
    EXPECT_FALSE(read_turnovers(parent.kh, exchange.path("none.dbf")));
    // The prompts are compared in the order of the three reads above: mixed, wrongly shaped,
    // absent. A new read placed between them changes this list.
    EXPECT_EQ(parent.prompts.texts(),
              (QStringList{"Zvolený soubor obsahuje data za více středisek nebo období.",
                           "Importní soubor má nesprávnou strukturu.", "Nenašel jsem importní soubor."}));
    EXPECT_EQ(unit.prompts.texts(), QStringList{"Zadejte středisko pro export."});
}

}
}
