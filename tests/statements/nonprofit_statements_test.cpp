/*
 * Computes the balance sheet and the profit and loss statement of non-profit and state-funded
 * organisations and compares them with ledgers posted line by line. Definition tables lead ranges
 * of three-digit accounts to rows, and rows to the sums they enter; the first tests check those
 * tables and then send the mapped accounts through both statements. Later ones cover centres,
 * unknown accounts, rounding, the short form and the previous year, for which PreviousYearTest
 * adds a second installation. A firm gets its kind through become before a statement is computed.
 */
#include "statements/nonprofit_statements.h"

#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/str.h"
#include "support/printers.h"
#include "support/test_installation.h"

#include <QDir>

namespace vorn {
namespace {

using Values = std::initializer_list<std::pair<AnyField, Value>>;

/// The two kinds of organisation whose statements come from their own definitions.
struct Kind {
    const char* name;
    OrganisationType type;
    NonprofitDefinitions definitions;
    // Accounts here have three digits as in the definitions, and a posting multiplies them by 100,
    // so 211 is posted as 21100.
    int cash; ///< The counter account of every test posting.
    // Row numbers of the full form. The short form numbers the same row by its hundreds, so 2900
    // is found there as 29.
    int assets_total;
    int liabilities_total;
    // A row of the profit and loss statement, whose amount must agree with row 3201 of the balance
    // sheet.
    int result_after_tax;
};

const Kind kinds[] = {
    {"non-profit", OrganisationType::NonProfit, nonprofit_definitions, 211, 2900, 4900, 3200},
    {"state-funded", OrganisationType::StateFunded, state_funded_definitions, 261, 2800, 4900, 3100},
};

Row add(Kh& kh, const TableDeclaration& declaration, Values values) {
    Table& table = kh.table(declaration);
    Row row = table.blank();
    for (const auto& [field, value] : values)
        row.set_value(field, value);
    return table.append(row);
}

void post(Kh& kh, int period, int account, const Decimal& amount, int centre = 0) {
    using namespace HLAKNIF;
    // The centre is written as HLAKNIF::STR because a bare STR would also match the table of
    // centres used further down.
    add(kh, table,
        {{OBDOBI, period}, {UCET, account}, {HLAKNIF::STR, centre}, {amount.sign() > 0 ? MD : DAL, amount.abs()}});
}

struct NonprofitStatementsTest : testing::Test, TestInstallation {
    void become(const Kind& kind) { change_firm(kh.dod().set(DOD::TYP_ORG, int(kind.type)).set(DOD::DOBD, 201412)); }

    // Writes the two flags into the shared choice, so units, periods and the previous year set by
    // a test stay in force for its later calls. A statement that cannot be computed fails at
    // value(), so the test that expects a refusal calls the function directly.
    NonprofitStatement computed(const NonprofitDefinitions& definitions, bool rozvaha, bool zkraceny = false) {
        choice.rozvaha = rozvaha;
        choice.zkraceny = zkraceny;
        return compute_nonprofit_statement(kh, definitions, choice).value();
    }
    /// The amounts of the rows, by their numbers as they stand in the statement.
    static std::map<int, Decimal> amounts(const NonprofitStatement& statement, const AnyField& amount) {
        // The row number is read through the field of the profit and loss table for both
        // statements. Callers look rows up with at, so a row that is not there fails the test
        // instead of passing as zero.
        std::map<int, Decimal> found;
        for (const Row& row : statement.rows.rows())
            found[row.value(NZ_VYSL1::RADEK).to_int()] = row.value(amount).to_decimal();
        return found;
    }
    /// The accounts that the ranges lead somewhere, each with whether it has a row for a balance on its other side.
    std::vector<std::pair<int, bool>> mapped_accounts(const TableDeclaration& ranges) {
        std::vector<std::pair<int, bool>> accounts;
        // A range from 501 to 503 yields three entries, and a range leading to row 0 yields none.
        // The schema is asked for RADEK2 before the field is read, because not both kinds of range
        // table need to have it.
        for (const Row& range : kh.table(ranges).rows())
            if (range[NEZISK_VU::RADEK] != 0)
                for (int account = range[NEZISK_VU::UCET]; account <= range[NEZISK_VU::UCET2]; ++account)
                    accounts.emplace_back(account, range.schema()->has_field(NEZISK_RU::RADEK2) &&
                                                       range[NEZISK_RU::RADEK2] != 0);
        return accounts;
    }

    NonprofitChoice choice{.obdobi1 = 201401, .obdobi2 = 201412};
};

TEST_F(NonprofitStatementsTest, DefinitionsNameOnlyRowsTheyHaveAndShortRowsDifferInTheirHundreds) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const auto& d = kind.definitions;
        for (const auto& [rows, ranges] : {std::pair{d.vysledovka, d.vysledovka_ucty}, {d.rozvaha, d.rozvaha_ucty}}) {
            // Collects the row numbers, the rows that others are summed into, and the hundreds
            // taken by rows of the short form. The insert reports a duplicate through its second
            // member.
            std::set<int> numbers, sum_rows, short_hundreds;
            for (const Row& row : kh.table(rows).rows()) {
                EXPECT_TRUE(numbers.insert(row[NEZISK_V::RADEK]).second) << row[NEZISK_V::RADEK];
                for (const auto& level : {NEZISK_V::S1, NEZISK_V::S2, NEZISK_V::S3, NEZISK_V::S4})
                    if (row[level] != 0)
                        sum_rows.insert(row[level]);
                // The short form keeps just the hundreds, so 1101 and 1102 could not both belong
                // to it: each would become row 11.
                if (row[NEZISK_V::ZKRAC])
                    EXPECT_TRUE(short_hundreds.insert(row[NEZISK_V::RADEK] / 100).second) << row[NEZISK_V::RADEK];
            }
            // Checked after the loop, when all numbers are known, because a row may be summed into
            // one that stands later in the table.
            for (const int sum_row : sum_rows)
                EXPECT_TRUE(numbers.contains(sum_row)) << sum_row;
            int previous_end = -1;
            for (const Row& range : kh.table(ranges).rows()) {
                // The exchange returns the end of the range before and stores the end of this one,
                // so the ranges must ascend without overlapping. Starting from -1 lets the first
                // begin at 0.
                EXPECT_LT(std::exchange(previous_end, range[NEZISK_VU::UCET2]), range[NEZISK_VU::UCET]);
                const int row = range[NEZISK_VU::RADEK];
                // A range may lead nowhere with 0, but otherwise it needs an existing row that is
                // not itself a sum.
                EXPECT_TRUE(row == 0 || (numbers.contains(row) && !sum_rows.contains(row))) << row;
                if (range.schema()->has_field(NEZISK_RU::RADEK2) && range[NEZISK_RU::RADEK2] != 0)
                    EXPECT_FALSE(sum_rows.contains(range[NEZISK_RU::RADEK2]));
            }
        }
        // The tests below read the result of the year from row 3201 whatever the kind, so both
        // definitions must have it.
        EXPECT_TRUE(kh.table(d.rozvaha).find(NEZISK_R::RADEK, 3201).has_value());
    }
}

// For every account of the chart, a ledger that touches only it and the cash desk balances the balance sheet, puts
// the profit and loss result on its result row, and gives the same totals in the short form.
TEST_F(NonprofitStatementsTest, EveryAccountOfTheChartKeepsTheBalanceSheetBalanced) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        become(kind);
        auto accounts = mapped_accounts(kind.definitions.rozvaha_ucty);
        std::ranges::copy(mapped_accounts(kind.definitions.vysledovka_ucty), std::back_inserter(accounts));
        for (const auto& [account, turns] : accounts) {
            SCOPED_TRACE(account);
            // An account with a second row is tried with a debit and a credit balance, to reach
            // both rows; the others are tried with a debit of 7 alone.
            for (const Decimal& amount : turns ? std::vector{7.00_d, -7.00_d} : std::vector{7.00_d}) {
                post(kh, 201403, account * 100, amount);
                post(kh, 201403, kind.cash * 100, -amount);
                const auto balance = amounts(computed(kind.definitions, true), NZ_ROZV1::ZUSTATEK);
                EXPECT_EQ(balance.at(kind.assets_total), balance.at(kind.liabilities_total));
                // Accounts 500 to 699 make up the result. A debit of 7 on one of them lowers it to
                // -7, while for other accounts the row must stay at 0.
                const bool is_result = account >= 500 && account < 700;
                EXPECT_EQ(balance.at(3201), is_result ? -amount : 0);
                const auto result = amounts(computed(kind.definitions, false), NZ_VYSL1::CELKEM);
                EXPECT_EQ(result.at(kind.result_after_tax), balance.at(3201));

                const auto short_balance = amounts(computed(kind.definitions, true, true), NZ_ROZV1::ZUSTATEK);
                EXPECT_EQ(short_balance.at(kind.assets_total / 100), balance.at(kind.assets_total));
                const auto short_result = amounts(computed(kind.definitions, false, true), NZ_VYSL1::CELKEM);
                EXPECT_EQ(short_result.at(kind.result_after_tax / 100), result.at(kind.result_after_tax));
                Table& journal = kh.table(HLAKNIF::table);
                // The pair just posted is the last two records, and removing it lets the next
                // account start from an empty ledger. The second index counts on record_count
                // being unchanged by the first call.
                journal.set_deleted(journal.record_count(), true);
                journal.set_deleted(journal.record_count() - 1, true);
            }
        }
        // A message here would mean that an account from the definitions was not found when the
        // statement was computed.
        EXPECT_EQ(prompts.take_texts(), QStringList());
    }
}

TEST_F(NonprofitStatementsTest, CentresOfTheSecondaryActivitySplitTheProfitAndLoss) {
    become(kinds[0]);
    // Centre 10 is marked as secondary activity and 20 is not. Postings to 30, which the list
    // lacks, count with the main activity, so the main costs are 2000 + 400 = 2400.
    add(kh, STR::table, {{STR::SCIS, 10}, {STR::VEDLEJSI, true}});
    add(kh, STR::table, {{STR::SCIS, 20}});
    post(kh, 201402, 50100, 1000, 10);
    post(kh, 201402, 50100, 2000, 20);
    post(kh, 201402, 50100, 400, 30); // a centre that the list lacks
    post(kh, 201402, 60200, -500, 10);
    // A line of KNIHA entered without a centre also goes to the main activity, as the 100 on row
    // 2102 shows.
    add(kh, KNIHA::table, {{KNIHA::OBDOBI, 201405}, {KNIHA::UCET, 60200}, {KNIHA::DAL, 100}});
    post(kh, 201402, 21100, 3000);

    const NonprofitStatement statement = computed(nonprofit_definitions, false);
    const auto main = amounts(statement, NZ_VYSL1::HLAVNI);
    const auto secondary = amounts(statement, NZ_VYSL1::VEDLEJSI);
    const auto total = amounts(statement, NZ_VYSL1::CELKEM);
    EXPECT_EQ(main.at(1101), 2400);
    EXPECT_EQ(secondary.at(1101), 1000);
    EXPECT_EQ(total.at(1101), 3400);
    EXPECT_EQ(secondary.at(2102), 500) << "revenues are credit minus debit";
    EXPECT_EQ(main.at(2102), 100);
    EXPECT_EQ(total.at(1900), 3400);
    // Revenues of 600 less costs of 3400 give -2800 in total; the secondary activity has 500 less
    // 1000, so -500.
    EXPECT_EQ(total.at(3200), -2800);
    EXPECT_EQ(secondary.at(3200), -500);
    EXPECT_FALSE(statement.with_previous);
    EXPECT_EQ(statement.layout(), "vysledovka1");
}

TEST_F(NonprofitStatementsTest, UnmappedAccountsAreReportedOnlyWhereTheyCount) {
    become(kinds[1]);
    // The two postings differ in nothing but the centre, and the profit and loss statement reports
    // the account once for each.
    post(kh, 201402, 50500, 10, 1); // not in the state-funded chart
    post(kh, 201402, 50500, 10, 2);
    post(kh, 201402, 49100, 10); // a closing account
    post(kh, 201402, 26100, -30);

    computed(state_funded_definitions, false);
    EXPECT_EQ(prompts.take_texts(), QStringList({"Účet 505 nebyl v popisu výsledovky nalezen.",
                                                 "Účet 505 nebyl v popisu výsledovky nalezen."}));
    const auto balance = amounts(computed(state_funded_definitions, true), NZ_ROZV1::ZUSTATEK);
    EXPECT_EQ(prompts.take_texts(), QStringList({"Aktuální rok -účet 491 nebyl v popisu rozvahy nalezen."}));
    // Account 505 has no row of its own, yet its 10 + 10 still enter the result as -20. The
    // balance sheet does not report it and names just 491.
    EXPECT_EQ(balance.at(3201), -20) << "costs lower the result whether their row is known or not";
}

TEST_F(NonprofitStatementsTest, ADebitAccountWithACreditBalanceMovesToItsOtherRow) {
    become(kinds[0]);
    struct Case {
        Decimal bank;
        int row;
        Decimal shown;
    };
    // A bank balance of 200 stands among the assets on row 2303. An overdraft of 200 moves to row
    // 4318 and is shown there without its minus, which keeps both sides equal.
    for (const Case& test : {Case{200, 2303, 200}, Case{-200, 4318, 200}}) {
        post(kh, 201402, 22100, test.bank);
        post(kh, 201402, 90100, -test.bank);
        const auto balance = amounts(computed(nonprofit_definitions, true), NZ_ROZV1::ZUSTATEK);
        EXPECT_EQ(balance.at(test.row), test.shown) << test.row;
        EXPECT_EQ(balance.at(2900), balance.at(4900));
        // Opposite postings bring both accounts back to zero, so the next case starts from a clear
        // balance.
        post(kh, 201402, 22100, -test.bank);
        post(kh, 201402, 90100, test.bank);
    }
}

TEST_F(NonprofitStatementsTest, ThousandsAreRoundedRowByRowBeforeTheyAreSummed) {
    become(kinds[0]);
    post(kh, 201402, 50100, 1234);
    post(kh, 201402, 50200, 2346);
    post(kh, 201402, 21100, -3580);
    struct Case {
        NonprofitChoice::Units units;
        Decimal first, second, total;
    };
    // In whole thousands 1234 becomes 1 and 2346 becomes 2, and the sum is 3, although the exact
    // 3580 would round to 4. The printed rows therefore add up to the printed total.
    for (const Case& test : {Case{NonprofitChoice::Units::Thousands, 1.23_d, 2.35_d, 3.58_d},
                             Case{NonprofitChoice::Units::WholeThousands, 1, 2, 3}}) {
        choice.castky = test.units;
        const auto total = amounts(computed(nonprofit_definitions, false), NZ_VYSL1::CELKEM);
        EXPECT_EQ(total.at(1101), test.first);
        EXPECT_EQ(total.at(1102), test.second);
        EXPECT_EQ(total.at(1100), test.total);
    }
}

TEST_F(NonprofitStatementsTest, TheShortFormIsNumberedAnew) {
    become(kinds[0]);
    const NonprofitStatement statement = computed(nonprofit_definitions, false, true);
    QStringList numbered;
    for (const Row& row : statement.rows.rows())
        numbered << QString("%1:%2").arg(row[NZ_VYSL1::RADEK]).arg(row[NZ_VYSL1::PORADI]);
    // Each pair is the row and its new serial number. The headings 10 and 20 get 0 and use up no
    // number, and the count runs on from 27:16 to 29:17 although there is no row 28.
    EXPECT_EQ(numbered.join(' '), "10:0 11:1 12:2 13:3 14:4 15:5 16:6 17:7 18:8 19:9 20:0 21:10 22:11 23:12 24:13 "
                                  "25:14 26:15 27:16 29:17 30:18 31:19 32:20");
    EXPECT_EQ(statement.rows.read(1)[NZ_VYSL1::NAZEV], "Náklady");
}

// The previous year lies in a folder of its own; its closing document stays out.
struct PreviousYearTest : NonprofitStatementsTest {
    PreviousYearTest() {
        become(kinds[0]);
        previous.change_firm(previous.kh.dod().set(DOD::DOBDU1, 201301).set(DOD::DOBDU2, 201312));
        Kh& before = previous.kh;
        add(before, STR::table, {{STR::SCIS, 10}, {STR::VEDLEJSI, true}});
        // Costs are 300 in May and 200 in November, so the whole year gives 500 and a range up to
        // June 300. Cash opens at 900 and pays 500, which leaves 400 at either date.
        post(before, 201305, 50100, 300, 10);
        post(before, 201311, 50100, 200);
        post(before, 201305, 21100, -500);
        add(before, KNIHA::table, {{KNIHA::OBDOBI, 201300}, {KNIHA::UCET, 21100}, {KNIHA::MD, 900}});
        add(before, KNIHA::table, {{KNIHA::OBDOBI, 201300}, {KNIHA::UCET, 90100}, {KNIHA::DAL, 900}});
        // The document 99999 credits cash with a further 50; if it were counted, the balance would
        // show 350 instead of 400.
        add(before, KNIHA::table,
            {{KNIHA::OBDOBI, 201312}, {KNIHA::UCET, 21100}, {KNIHA::DAL, 50}, {KNIHA::DOKLAD, 99999}});
        // Links the two installations: the current firm names last year's folder and the periods
        // it covers.
        change_firm(
            kh.dod().set(DOD::DCKNIHAS, previous.path("DATA")).set(DOD::DOBDS1, 201301).set(DOD::DOBDS2, 201312));
        post(kh, 201402, 50100, 70);
        post(kh, 201402, 21100, -70);
    }
    TestInstallation previous;
};

TEST_F(PreviousYearTest, ItsColumnIsOneTotalOfTheRangeChosen) {
    struct Case {
        NonprofitChoice::Previous previous;
        int obdobi2;
        Decimal costs, cash;
        QString heading;
    };
    for (const Case& test :
         {Case{NonprofitChoice::Previous::EndOfYear, 201403, 500, 400, "V min.období"},
          Case{NonprofitChoice::Previous::SamePeriod, 201306 + 100, 300, 400, "Ke konci obd. 2013/06"}}) {
        // EndOfYear takes all of 2013 whatever obdobi2 says, while SamePeriod turns 201406 into
        // 201306 and leaves out the November costs.
        choice.minule = test.previous;
        choice.obdobi2 = test.obdobi2;
        const NonprofitStatement result = computed(nonprofit_definitions, false);
        EXPECT_TRUE(result.with_previous);
        EXPECT_EQ(result.layout(), "vysledovka1m");
        EXPECT_EQ(result.textobd, test.heading);
        EXPECT_EQ(amounts(result, NZ_VYSL1::MINULE).at(1101), test.costs);
        // Last year's 300 belonged to a secondary centre, but the previous year has one undivided
        // column, so nothing of it may appear under VEDLEJSI.
        EXPECT_EQ(amounts(result, NZ_VYSL1::VEDLEJSI).at(1101), 0);
        const auto balance = amounts(computed(nonprofit_definitions, true), NZ_ROZV1::MINULE);
        EXPECT_EQ(balance.at(2301), test.cash) << "with the opening balance, without the closing document";
        EXPECT_EQ(balance.at(3201), -test.costs);
    }
}

TEST_F(PreviousYearTest, AFolderWithoutItsTablesEndsTheStatement) {
    // The folder NIC holds no tables. With a comparison requested, the whole statement is given up
    // after a single message, and no statement with an empty column is returned.
    change_firm(kh.dod().set(DOD::DCKNIHAS, path("NIC")));
    choice.minule = NonprofitChoice::Previous::EndOfYear;
    EXPECT_FALSE(compute_nonprofit_statement(kh, nonprofit_definitions, choice));
    EXPECT_EQ(prompts.take_texts().size(), 1);
}

TEST_F(NonprofitStatementsTest, AnExportThatCannotBeWrittenSaysSo) {
    become(kinds[0]);
    const NonprofitStatement statement = computed(nonprofit_definitions, true);
    EXPECT_TRUE(export_nonprofit_statement(kh, statement, path("rozvaha.xls")));
    // The folder chybi does not exist, so the same statement that was just written elsewhere must
    // now report failure through the return value.
    EXPECT_FALSE(export_nonprofit_statement(kh, statement, path("chybi/rozvaha.xls")));
    prompts.take_texts();
}

}
}
