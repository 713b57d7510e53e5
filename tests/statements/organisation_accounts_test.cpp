/*
 * Checks which accounts accounts_for_kind proposes when a firm passes from one organisation type
 * to another. A settings row and the unit tables go in; out come the accounts to change, those
 * with no known replacement and those the chart still lacks. The later steps are tried on one such
 * result: add_proposed_accounts puts the missing accounts into the chart and store_unit_accounts
 * writes the changes to the units. The proposals are computed once and applied afterwards, so a
 * unit may have changed in between.
 */
#include "statements/organisation_accounts.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/uctyb.h"
#include "support/test_installation.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::UnorderedElementsAreArray;
using enum OrganisationType;

struct OrganisationAccountsTest : testing::Test, TestInstallation {
    /// "FIELD from->to" of each change, and "FIELD from" of each account left unknown.
    static QStringList described(const std::vector<ProposedAccount>& accounts) {
        // A unit's account is prefixed with its unit, as in "B1.PREPLV 56810->54920", while a firm
        // setting has no prefix. A target of 0 means no replacement is known, and the arrow is
        // then left out.
        QStringList lines;
        for (const ProposedAccount& account : accounts)
            lines << (account.unit.isEmpty() ? QString() : account.unit + '.') + account.field + ' ' +
                         QString::number(account.from) + (account.to ? "->" + QString::number(account.to) : "");
        return lines;
    }
};

TEST_F(OrganisationAccountsTest, EachKindGetsAccountsThatItsStatementsKnow) {
    struct Case {
        const char* name;
        OrganisationType from, to;
        std::vector<std::pair<const char*, int>> dod; ///< Settings as the firm holds them before.
        QStringList changed;
        QStringList unknown;
    };
    const QStringList bank_to_nonprofit{"B1.PREPLV 56810->54920", "B1.PREPLP 66800->64910"};
    // In the third case DUCZ and bank B1 still hold their business accounts, 54810, 56810 and
    // 66800, so just the three overridden settings are expected to change.
    const Case cases[] = {
        {"a business becomes a non-profit",
         Business,
         NonProfit,
         {},
         QStringList{"DUCZ 54810->54930", "UCETKR_N 56300->54510", "UCETKR_V 66300->64510", "AHOS_UCT 56800->54910"} +
             bank_to_nonprofit,
         {}},
        {"an account that the non-profit's statements know stays",
         Business,
         NonProfit,
         {{"UCETKR_N", 54400}},
         QStringList{"DUCZ 54810->54930", "UCETKR_V 66300->64510", "AHOS_UCT 56800->54910"} + bank_to_nonprofit,
         {}},
        {"a non-profit that becomes a business again takes the business accounts back",
         NonProfit,
         Business,
         {{"UCETKR_N", 54510}, {"UCETKR_V", 64510}, {"AHOS_UCT", 54910}},
         {"UCETKR_N 54510->56300", "UCETKR_V 64510->66300", "AHOS_UCT 54910->56800"},
         {}},
        {"a state-funded organisation keeps 563 and 663 and is told of the desk and bank accounts it must change",
         Business,
         StateFunded,
         {},
         {"DUCZ 54810->54910", "AHOS_UCT 56800->56910", "B1.PREPLV 56810->56920", "B1.PREPLP 66800->66910"},
         {"PLATBY_ZP 37990", "P1.UCTPO 21100", "P1.STAPOP 37990", "B1.UCTUC 22100", "B1.STAUCM 37990"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Row dod = kh.dod();
        for (const auto& [field, account] : test.dod)
            dod.set_value(QString(field), Value(account));
        change_firm(kh.dod().set(DOD::TYP_ORG, int(test.from)));
        const OrganisationAccounts accounts = accounts_for_kind(kh, dod, test.from, test.to);
        EXPECT_THAT(described(accounts.changed), UnorderedElementsAreArray(test.changed));
        EXPECT_THAT(described(accounts.unknown), UnorderedElementsAreArray(test.unknown));
    }
}

TEST_F(OrganisationAccountsTest, MissingAccountsJoinTheChartAndTheUnitsChangeOnlyWhereTheyStillHoldTheOldOne) {
    const OrganisationAccounts accounts = accounts_for_kind(kh, kh.dod(), Business, NonProfit);
    QStringList added;
    for (const NewAccount& account : accounts.added)
        added << QString::number(account.account) + ' ' + account.name;
    // These are the six distinct targets of the first case above.
    EXPECT_THAT(added, UnorderedElementsAreArray({"54510 Kurzové ztráty", "64510 Kurzové zisky",
                                                  "54910 Jiné ostatní náklady", "54920 Bankovní poplatky",
                                                  "64910 Jiné ostatní výnosy", "54930 Haléřové rozdíly"}));
    add_proposed_accounts(kh, accounts);
    EXPECT_TRUE(kh.table(ANUCTY::table).find(ANUCTY::AUCET, 64510));
    // A second computation has nothing to add, because it finds the accounts in the chart now.
    EXPECT_TRUE(accounts_for_kind(kh, kh.dod(), Business, NonProfit).added.empty());

    Table& banks = kh.table(UCTYB::table);
    // The edit comes after the proposals were computed: they still say 66800->64910, but the unit
    // holds 64400, so the stored change must pass over this field and still replace PREPLV.
    banks.update(banks.first()->set(UCTYB::PREPLP, 64400));
    store_unit_accounts(kh, accounts);
    EXPECT_EQ(banks.first().value()[UCTYB::PREPLV], 54920);
    EXPECT_EQ(banks.first().value()[UCTYB::PREPLP], 64400) << "changed meanwhile";
}

TEST_F(OrganisationAccountsTest, ThreeAnalyticDigitsGiveTheProposalsInTheirWidth) {
    change_firm(kh.dod().set(DOD::DPAU, 3));
    Row dod = kh.dod().set(DOD::UCETKR_N, 563000);
    const auto accounts = accounts_for_kind(kh, dod, Business, NonProfit);
    ASSERT_FALSE(accounts.changed.empty());
    // The digits after the three-digit account widen from two to three, so 54510 becomes 545100.
    // The check also needs the proposal for UCETKR_N to come first in the list.
    EXPECT_EQ(accounts.changed.front().to, 545100);
}

}
}
