/*
 * Proves that the shipped statement templates and the account ranges that lead to their rows agree
 * with each other. For each account of the chart the tests look up its range, put 7 or -7 on the
 * row it names and let Vykaz sum the statement, then compare the totals with what one posting must
 * cause. The helper summed() works on a copy in memory and leaves its totals in the fixture, where
 * the next call overwrites them.
 */
#include "dictionary/syucty.h"
#include "platform/xbase/memory_rows.h"
#include "statements/statement_side.h"
#include "statements/vykaz.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

using namespace VYKAZ;
using Amounts = std::map<int, Decimal>;

struct ShippedStatements : testing::Test, TestInstallation {
    /// The statement with these amounts on its rows, summed.
    MemoryRows summed(const StatementTemplate& statement, const Amounts& amounts) {
        const Table& table = kh.table(statement.table);
        // The template's own columns are extended by the amount columns, which Vykaz sums.
        MemoryRows rows(table.schema()->extended({SLEDOVANE, BRUTTO, KOREKCE, NETTO, STARY}));
        rows.append_from(table);
        for (const auto& [number, amount] : amounts) {
            Row row = rows.find(VR::RADEK, number).value();
            // Sum rows are computed anew by Vykaz, so an amount put on one would be lost and the
            // account behind it would vanish from the statement.
            EXPECT_FALSE(row[VR::R_SUM]) << statement.table.alias << " takes data on sum row " << number;
            // Both columns get the amount because the balance sheet totals come from NETTO, while
            // the tests of the other statements read SLEDOVANE.
            rows.update(row.set(SLEDOVANE, amount).set(NETTO, amount));
        }
        Vykaz vykaz;
        vykaz.nacti_vykaz(statement, table.rows());
        totals = vykaz.spocti_vykaz(rows, prompts);
        // Vykaz reports a missing row through a prompt, so a sum that leads to a row the template
        // lacks fails here.
        EXPECT_EQ(prompts.take_texts(), QStringList());
        return rows;
    }

    // Both ends of a range belong to it. The fields of VR_VYSLU read the other mappings too, so
    // those must also have SU_OD and SU_DO.
    std::vector<Row> ranges_of(const TableDeclaration& mapping, int account) {
        return kh.table(mapping).rows(
            [&](const Row& range) { return range[VR_VYSLU::SU_OD] <= account && account <= range[VR_VYSLU::SU_DO]; });
    }

    std::vector<int> accounts(int from, int to) {
        std::vector<int> numbers;
        for (const Row& account : kh.table(SYUCTY::table).find_range(SYUCTY::SUCET, from, to))
            numbers.push_back(account[SYUCTY::SUCET]);
        // Without this check a loop over an empty chart would pass without testing anything.
        EXPECT_FALSE(numbers.empty());
        return numbers;
    }

    StatementTotals totals;
};

TEST_F(ShippedStatements, RowsAreUniqueInOrderAndNamedInThreeLanguages) {
    for (const StatementTemplate& statement : {VR_V1, VR_V2, VR_R1, VR_R2, VR_CF}) {
        int previous = 0;
        for (const Row& row : kh.table(statement.table).rows()) {
            // A strict comparison with the previous number rejects duplicates as well as a wrong
            // order. Starting from 0 also requires the first number to be positive. After the
            // exchange previous holds the current row, which the messages below print.
            EXPECT_LT(std::exchange(previous, row[VR::RADEK]), row[VR::RADEK]);
            // The statements keep sixty characters of a text.
            for (const auto& name : {VR::NAZEV, VR::NAZEVN, VR::NAZEVA}) {
                EXPECT_NE(row[name], "") << statement.table.alias << ' ' << previous;
                EXPECT_LE(row[name].size(), 60) << statement.table.alias << ' ' << previous;
            }
        }
    }
}

TEST_F(ShippedStatements, AccountRangesDoNotOverlap) {
    for (const TableDeclaration& mapping : {VR_VYSLU::table, VR_ROZVU::table}) {
        // Starting from -1 lets the first range begin at 0. Ranges that merely share an end, such
        // as 501-503 and 503-504, already fail.
        int previous_end = -1;
        for (const Row& range : kh.table(mapping).rows({}, {VR_VYSLU::SU_DO}))
            EXPECT_LT(std::exchange(previous_end, range[VR_VYSLU::SU_DO]), range[VR_VYSLU::SU_OD]) << mapping.alias;
    }
}

TEST_F(ShippedStatements, ADebitOnAnyCostOrRevenueLowersTheResultOnce) {
    constexpr int result_before_tax = 2520;
    for (const int account : accounts(500, 699)) {
        SCOPED_TRACE(account);
        // at() throws when no range covers the account, so an account left out of the mapping
        // fails the test.
        const Row range = ranges_of(VR_VYSLU::table, account).at(0);
        // A row holds the turnover on its account's own side. A debit of 7 is therefore 7 on a
        // cost row and -7 on a revenue row, and both must lower the result by 7.
        const int amount = statement_side::in_profit_and_loss(account) == QString(statement_side::debit) ? 7 : -7;
        // These accounts enter below the result before tax, so they change the final result but
        // leave that row at 0.
        const bool is_tax_or_share = (account >= 590 && account <= 596) || account == 599;
        for (const auto& [statement, row] : {std::pair{VR_V1, VR_VYSLU::RAD1}, {VR_V2, VR_VYSLU::RAD2}}) {
            const MemoryRows rows = summed(statement, {{range[row], amount}});
            EXPECT_EQ(totals.zisk, -7);
            EXPECT_EQ(rows.find(VR::RADEK, result_before_tax).value()[SLEDOVANE], is_tax_or_share ? 0 : -7);
        }
    }
}

TEST_F(ShippedStatements, ADebitOnAnyAccountRaisesAssetsOverLiabilitiesOnce) {
    using namespace VR_ROZVU;
    constexpr int accumulated_losses = 429;
    for (const int account : accounts(1, 699)) {
        SCOPED_TRACE(account);
        const Row range = ranges_of(VR_ROZVU::table, account).at(0);
        for (const auto& [statement, main, correction, other_side] :
             {std::tuple{VR_R1, RAD1, RAD1K, RAD1A}, {VR_R2, RAD2, RAD2K, RAD2A}}) {
            // A range without a main row belongs to an account that corrects an asset, and its
            // amount goes to the correction row instead.
            const int row = range[main] != 0 ? range[main] : range[correction];
            // Asset rows count debits and liability rows count credits. The accumulated losses are
            // the exception: they stand among the liabilities but are deducted there, so a debit
            // is positive on their row.
            const bool counts_debit = row < statement.rad_pasiva || (account == accumulated_losses && row >= 1000);
            const int amount = counts_debit ? 7 : -7;
            summed(statement, {{row, amount}});
            EXPECT_EQ(totals.aktiva - totals.pasiva, 7);
            EXPECT_EQ(totals.zisk, account >= 500 ? -7 : 0);
            // The other row takes the balance when it turns to the opposite side, and so has the
            // opposite sign. An asset row with 7 becomes a liability row with -7, and 0 - (-7) is
            // again 7.
            if (range[other_side] != 0) {
                summed(statement, {{range[other_side], -amount}});
                EXPECT_EQ(totals.aktiva - totals.pasiva, 7);
            }
        }
    }
}

TEST_F(ShippedStatements, EveryBalanceSheetRowReachesItsOwnTotal) {
    for (const StatementTemplate& statement : {VR_R1, VR_R2})
        for (const Row& row : kh.table(statement.table).find_all(VR::R_SUM, false)) {
            summed(statement, {{row[VR::RADEK], 7}});
            const bool is_asset = row[VR::RADEK] < statement.rad_pasiva;
            EXPECT_EQ(totals.aktiva, is_asset ? 7 : 0) << row[VR::RADEK];
            // The absolute value allows for rows that are deducted within the liabilities and
            // bring -7.
            EXPECT_EQ(totals.pasiva.abs(), is_asset ? 0 : 7) << row[VR::RADEK];
        }
}

TEST_F(ShippedStatements, CashReceivedAgainstAnyAccountIsOneFlow) {
    using namespace VR_CFLOWU;
    constexpr int opening_cash = 1;
    constexpr int closing_cash = 37;
    for (const int account : accounts(1, 699)) {
        SCOPED_TRACE(account);
        Amounts amounts;
        // A credit on these accounts also raises the profit from which the cash flow starts. The
        // last two digits decide: 501 is included, 591 is not.
        if (account >= 500 && account % 100 < 80)
            amounts[VR_CF.rad_zisk] = 7;
        // Here an account may lie in several ranges, and each range may name two rows. Amounts
        // that meet on the same row are added together.
        for (const Row& range : ranges_of(VR_CFLOWU::table, account))
            for (const auto& [row, side, kind, minus] :
                 {std::tuple{RAD1, ZNAM1, ZUST1, MIN1}, {RAD2, ZNAM2, ZUST2, MIN2}})
                if (range[row] != 0) {
                    // Cash is tried with a debit opening balance, every other account with a credit turnover.
                    const bool is_debit = range[kind] == "P";
                    // The amount is positive when the column takes the side that is tried, and the
                    // minus flag turns it round. A credit column tried with a credit gives 7, or
                    // -7 with the flag set.
                    amounts[range[row]] +=
                        ((range[side] == statement_side::debit) == is_debit) != range[minus] ? 7 : -7;
                }
        const int group = account / 10;
        // Only the money accounts may reach the opening balance. The key is tested, not the
        // amount, since a row gets into the map only when a range names it.
        EXPECT_EQ(amounts.contains(opening_cash), group == 21 || group == 22 || group == 26);
        EXPECT_EQ(summed(VR_CF, amounts).find(VR::RADEK, closing_cash).value()[SLEDOVANE], 7);
    }
}

}
}
