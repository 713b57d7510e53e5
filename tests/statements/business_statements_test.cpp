/*
 * Posts entries to the journal, computes statements from them and compares rows and totals with
 * figures worked out by hand or by a second route. A statement is a snapshot: `computed` reads the
 * journal as it stands, so entries have to be posted first and a later entry needs a new
 * computation. RandomYears adds a previous year in separate books and rebuilds the rows from the
 * mapping tables. The later tests cover manual corrections, which are kept as differences from the
 * computed values, and the income tax worksheet.
 */
#include "statements/business_statements.h"

#include "dictionary/anucty.h"
#include "dictionary/kor_vyk.h"
#include "dictionary/syucty.h"
#include "generalledger/ledger_fixture.h"
#include "generalledger/trial_balance.h"
#include "statements/income_tax_basis.h"
#include "statements/statement_corrections.h"

#include <random>

namespace vorn {
namespace {

using namespace VYKAZ_RADEK;

// The defaults of `computed` cover the whole of 2014 in crowns without a previous year; a test
// names only what it changes.
struct BusinessStatements : LedgerFixture {
    ComputedStatement computed(Sestava sestava, NumberRange periods = {201401, 201412},
                               MinulyRok roky = MinulyRok::Zadne, Castky castky = Castky::VKorunach) {
        // Starts from the proposed choice so that settings not listed here keep their usual
        // values.
        StatementChoice choice = StatementChoice::proposed(kh);
        choice.sestava = sestava;
        choice.periods = periods;
        choice.roky = roky;
        choice.castky = castky;
        return compute_statement(kh, choice).value();
    }

    static Decimal at(const ComputedStatement& statement, int radek, const Field<Decimal>& column) {
        // A missing row makes `value` throw, so it cannot pass for a row with zero.
        return statement.rows.find(RADEK, radek).value()[column];
    }

    /// A document of two lines in the journal, removed again by `clear`.
    void entry(int period, int debit, int credit, Decimal amount) {
        posted.push_back(post(period, debit, amount, 0.00_d));
        posted.push_back(post(period, credit, 0.00_d, amount));
    }
    void clear() {
        // The exchange empties `posted` before the rows are removed, and the loop walks the old
        // list. The next entry therefore starts with a fresh one.
        for (const Row& row : std::exchange(posted, {}))
            kh.table(HLAKNIF::table).remove(row);
    }

    // Holds lines made through `entry` only; lines posted directly are not removed by `clear`.
    std::vector<Row> posted;
};

TEST_F(BusinessStatements, EveryAccountWithItsCounterAccountBalancesEveryStatement) {
    constexpr int bank = 221;
    constexpr int check_row = 39;
    std::vector<int> accounts;
    for (const Row& account : kh.table(SYUCTY::table).find_range(SYUCTY::SUCET, 1, 699))
        accounts.push_back(account[SYUCTY::SUCET]);
    // Ensures that the loop really covers a chart of accounts and does not pass on an almost empty
    // table.
    ASSERT_GT(accounts.size(), 100u);
    // Turns a synthetic number into an analytic one: with a factor of 100, account 221 becomes
    // 22100.
    const int cfksu = kh.firm().cfksu;
    for (const int account : accounts) {
        SCOPED_TRACE(account);
        // The bank account cannot be its own counter account, as debit and credit would cancel out
        // and test nothing.
        const int counter = account == bank ? 211 : bank;
        // The negative amount reduces the turnover on the same side, leaving 1234 - 567 = 667 on
        // the account.
        for (const Decimal amount : {1234.00_d, -567.00_d})
            entry(201403, account * cfksu, counter * cfksu, amount);
        const ComputedStatement full = computed(Sestava::RP);
        const ComputedStatement brief = computed(Sestava::RZ);
        const ComputedStatement profit = computed(Sestava::VP);
        const ComputedStatement short_profit = computed(Sestava::VZ);
        const ComputedStatement cash = computed(Sestava::CF);
        // The five statements are already computed, so the journal can be emptied here for the
        // next account.
        clear();

        EXPECT_EQ(full.totals.aktiva, full.totals.pasiva);
        EXPECT_EQ(brief.totals.aktiva, brief.totals.pasiva);
        EXPECT_EQ(full.totals.aktiva, brief.totals.aktiva);
        EXPECT_EQ(full.totals.zisk, profit.totals.zisk);
        EXPECT_EQ(brief.totals.zisk, profit.totals.zisk);
        EXPECT_EQ(short_profit.totals.zisk, profit.totals.zisk);
        // The cash flow statement carries its own control row, which must come to zero whichever
        // account moved.
        EXPECT_EQ(at(cash, check_row, SLEDOVANE), 0);
        // Also fails if the computation showed a message for this account.
        EXPECT_EQ(prompts.take_texts(), QStringList());
    }
}

/// A year of random documents, and the year before in a folder of its own.
struct RandomYears : BusinessStatements {
    RandomYears() {
        // Different seeds give the two years different figures, so mixing up the years would show.
        fill(kh, 2014, 1);
        fill(previous.kh, 2013, 2);
        previous.station.database().close_all();
        Row dod = kh.dod();
        // Points the firm to the folder and the period of the previous books, from which the
        // statements take the earlier year.
        dod.set(DOD::DCKNIHAS, previous.path("DATA")).set(DOD::DOBDS1, 201301).set(DOD::DOBDS2, 201312);
        change_firm(dod);
    }

    static void fill(Kh& books, int year, unsigned seed) {
        constexpr int accounts[] = {2110, 2210, 3110, 3210, 3430, 5010, 5180, 6020, 6040, 4110, 1120};
        std::mt19937 random(seed);
        for (int entry = 0; entry < 400; ++entry) {
            // The remainder runs from 0 to 11, which gives 201401 to 201412 for 2014.
            const int period = year * 100 + 1 + int(random() % 12);
            // Amounts range from 0.00 to 99 999.99.
            const Decimal amount = Decimal::from_units(qint64(random() % 10'000'000), 2);
            const int debit = accounts[random() % std::size(accounts)] * 10;
            // May draw the same account as the debit, in which case the entry nets to zero. The
            // books balance as a whole because both lines carry one amount.
            const int credit = accounts[random() % std::size(accounts)] * 10;
            Table& journal = books.table(HLAKNIF::table);
            for (const auto& [account, md, dal] : {std::tuple{debit, amount, 0.00_d}, {credit, 0.00_d, amount}})
                journal.append(journal.blank()
                                   .set(HLAKNIF::OBDOBI, period)
                                   .set(HLAKNIF::UCET, account)
                                   .set(HLAKNIF::MD, md)
                                   .set(HLAKNIF::DAL, dal));
        }
    }

    /// Debit less credit of each analytic account of the journal, whatever its period.
    static std::map<int, Decimal> journal_balances(Kh& books) {
        std::map<int, Decimal> balances;
        // Takes in the whole journal, which suits the previous books because they hold a single
        // year.
        books.table(HLAKNIF::table).scan([&](const Row& row) {
            balances[row[HLAKNIF::UCET]] += row[HLAKNIF::MD] - row[HLAKNIF::DAL];
        });
        return balances;
    }

    /// Debit less credit of each analytic account at the year's end, by the trial balance of those books.
    static std::map<int, Decimal> closing(Kh& books) {
        std::map<int, Decimal> balances;
        // Goes through the trial balance instead of adding up the journal, so the statements are
        // checked against another computation. The analytic rows are needed because the mapping
        // below places analytic balances one by one.
        TrialBalance{.bounds = {.obdobi = books.firm().urok2, .accounts = {0, 99'999'999}}, .analytic = true}
            .rows(books)
            .scan([&](const Row& row) {
                balances[row[PREDVAHA::UCET]] = row[PREDVAHA::ZUSTKMD] - row[PREDVAHA::ZUSTKDAL];
            });
        return balances;
    }

    /// Each row of a statement as the mapping places the accounts' balances, signed as the statement counts them.
    std::map<int, Decimal> by_mapping(const std::map<int, Decimal>& balances, bool balance_sheet) {
        std::map<int, Decimal> rows;
        std::map<int, Decimal> synthetic;
        // The synthetic sums must be complete before the second loop, since one analytic account
        // alone does not decide the side.
        for (const auto& [account, balance] : balances)
            synthetic[account / kh.firm().cfksu] += balance;
        const TableDeclaration& mapping = balance_sheet ? VR_ROZVU::table : VR_VYSLU::table;
        for (const auto& [account, balance] : balances) {
            const int su = account / kh.firm().cfksu;
            // The first range containing the account wins. Rows of either table are read through
            // the VR_VYSLU fields, so both must keep the range in matching fields.
            const auto found = kh.table(mapping).first(
                [&](const Row& r) { return r[VR_VYSLU::SU_OD] <= su && su <= r[VR_VYSLU::SU_DO]; });
            // An account outside the mapping adds nothing to the expected rows.
            if (!found)
                continue;
            const Row& range = *found;
            if (!balance_sheet) {
                // Revenues are counted as credit less debit: a balance of -5000 on 60200 adds 5000
                // to its row.
                const bool revenue = su >= 600;
                rows[range[VR_VYSLU::RAD1]] += revenue ? -balance : balance;
                continue;
            }
            const int row = range[VR_ROZVU::RAD1];
            const bool asset = row < 3000;
            // Accounts from 500 up enter the balance sheet as profit, so they count credit less
            // debit wherever their row lies.
            const bool counts_debit = asset && su < 500;
            const Decimal amount = counts_debit ? balance : -balance;
            const int other_side = range[VR_ROZVU::RAD1A];
            // A synthetic balance of exactly zero counts as opposite for an account counted by
            // credit, but not for one counted by debit.
            const bool opposite = counts_debit ? synthetic[su] < 0 : synthetic[su] >= 0;
            // The whole synthetic account changes side together. With 1000 credit on 32100 and
            // 1500 debit on 32101, account 321 has 500 debit; the other row gets -1000 and +1500,
            // that is 500.
            if (other_side != 0 && opposite)
                rows[other_side] -= amount;
            else
                rows[row] += amount;
        }
        return rows;
    }

    // Lives as long as the test, because its folder is read during each computation with a
    // previous year.
    TestInstallation previous;
};

TEST_F(RandomYears, TheStatementsAgreeWithTheTrialBalanceAccountByAccountInBothYears) {
    const std::map<int, Decimal> now = closing(kh);
    const std::map<int, Decimal> before = journal_balances(previous.kh);
    for (const auto& [sestava, balance_sheet] : {std::pair{Sestava::VP, false}, {Sestava::RP, true}}) {
        const ComputedStatement statement =
            computed(sestava, {201401, 201412}, MinulyRok::KeKonciRoku, Castky::VKorunach);
        // The comparison with STARY below makes sense only if the previous year was found and
        // read.
        ASSERT_TRUE(statement.with_previous);
        // The current year stands in a different column in each statement, the previous one in
        // STARY in both.
        const Field<Decimal> current = balance_sheet ? NETTO : SLEDOVANE;
        for (const auto& [rows, values] :
             {std::pair{by_mapping(now, balance_sheet), current}, {by_mapping(before, balance_sheet), STARY}})
            for (const auto& [radek, amount] : rows)
                EXPECT_EQ(at(statement, radek, values), amount)
                    << sestava_code(sestava).toStdString() << " row " << radek;
        EXPECT_EQ(statement.totals.aktiva, statement.totals.pasiva);
        EXPECT_EQ(statement.totals.aktiva_min, statement.totals.pasiva_min);
    }
    // Last year's profit must be the same whether it is reached through the balance sheet or
    // through the profit and loss statement.
    EXPECT_EQ(computed(Sestava::RP, {201401, 201412}, MinulyRok::KeKonciRoku).totals.zisk_min,
              computed(Sestava::VP, {201401, 201412}, MinulyRok::KeKonciRoku).totals.zisk_min);
}

TEST_F(BusinessStatements, AccountsReachTheirRowsBySideAndOwnSetting) {
    // A cost with turnover on both sides: its row must show 1000 - 200 = 800.
    post(201402, 50100, 1000.00_d, 200.00_d);
    post(201402, 60200, 0.00_d, 5000.00_d);
    post(201402, 59700, 100.00_d, 0.00_d);
    post(201403, 69700, 0.00_d, 300.00_d);
    post(201402, 50400, 70.00_d, 0.00_d);
    Row own = kh.table(ANUCTY::table).blank();
    kh.table(ANUCTY::table).append(own.set(ANUCTY::AUCET, 50400).set(ANUCTY::V1, true).set(ANUCTY::V1R, 0));

    const ComputedStatement all = computed(Sestava::VP);
    const int consumption = 1051;
    EXPECT_EQ(at(all, consumption, SLEDOVANE), 800);
    EXPECT_EQ(at(all, 1020, SLEDOVANE), 0) << "own setting with row 0 leaves the account out";
    // Only the credit of 300 on 69700 falls into March.
    EXPECT_EQ(computed(Sestava::VP, {201403, 201403}).totals.zisk, 300) << "one period alone";
    // Comes to 4400; the 70 on 50400 is missing because its own setting took the account out of
    // the statement.
    EXPECT_EQ(all.totals.zisk, 5000 + 300 - 800 - 100);
}

TEST_F(BusinessStatements, UnitsRoundEachRowBeforeTheSums) {
    post(201402, 60200, 0.00_d, 1234.00_d);
    post(201402, 60400, 0.00_d, 2346.00_d);
    const ComputedStatement thousands = computed(Sestava::VP, {201401, 201412}, MinulyRok::Zadne, Castky::VTisicich);
    // Without rounding, 1.234 and 2.346 add up to 3.58.
    EXPECT_EQ(thousands.totals.zisk, 3.58_d);
    const ComputedStatement whole = computed(Sestava::VP, {201401, 201412}, MinulyRok::Zadne, Castky::TisZaokr);
    // Rounding the rows first gives 1 + 2 = 3, while rounding the sum of 3.58 would give 4.
    EXPECT_EQ(whole.totals.zisk, 3);
}

TEST_F(BusinessStatements, TheBalanceSheetNetsCorrectionsAndFollowsTheSyntheticAccountsSide) {
    post(201402, 2210, 500.00_d, 0.00_d);   // machinery
    post(201402, 8210, 0.00_d, 300.00_d);   // its depreciation, in the correction column
    post(201402, 32100, 0.00_d, 1000.00_d); // payables
    post(201402, 32101, 1500.00_d, 0.00_d); // an advance that outweighs them
    const ComputedStatement sheet = computed(Sestava::RP);
    // The row is looked up in the mapping by synthetic account 22, so the test does not depend on
    // a fixed row number.
    const Row range = kh.table(VR_ROZVU::table)
                          .first([](const Row& r) { return r[VR_ROZVU::SU_OD] <= 22 && 22 <= r[VR_ROZVU::SU_DO]; })
                          .value();
    const int machinery = range[VR_ROZVU::RAD1];
    EXPECT_EQ(at(sheet, machinery, BRUTTO), 500);
    EXPECT_EQ(at(sheet, machinery, KOREKCE), 300);
    // Net is gross less correction: 500 - 300.
    EXPECT_EQ(at(sheet, machinery, NETTO), 200);
    const Row payables = kh.table(VR_ROZVU::table)
                             .first([](const Row& r) { return r[VR_ROZVU::SU_OD] <= 321 && 321 <= r[VR_ROZVU::SU_DO]; })
                             .value();
    // Account 321 ends with 1500 - 1000 = 500 on the debit side and moves to the other row,
    // provided the mapping names one.
    if (payables[VR_ROZVU::RAD1A] != 0)
        EXPECT_EQ(at(sheet, payables[VR_ROZVU::RAD1A], BRUTTO), 500);
}

TEST_F(BusinessStatements, AnOwnAnalyticSettingSplitsByJobsOntoTheOtherSide) {
    Row own = kh.table(ANUCTY::table).blank();
    kh.table(ANUCTY::table)
        .append(own.set(ANUCTY::AUCET, 31100)
                    .set(ANUCTY::R1, true)
                    .set(ANUCTY::R1R, 2301)
                    .set(ANUCTY::R1Z, "M")
                    .set(ANUCTY::R1A, 4101)
                    .set(ANUCTY::R1AZ, 1));
    // Job A has 100 on debit and job B 40 on credit. Split by job, they fill both rows; netted for
    // the account, they would leave a single 60.
    post(201402, 31100, 100.00_d, 0.00_d, {{HLAKNIF::ZAK, "A"}});
    post(201402, 31100, 0.00_d, 40.00_d, {{HLAKNIF::ZAK, "B"}});
    const ComputedStatement sheet = computed(Sestava::RP);
    EXPECT_EQ(at(sheet, 2301, BRUTTO), 100);
    EXPECT_EQ(at(sheet, 4101, BRUTTO), 40);
}

TEST_F(BusinessStatements, CorrectionsAreStoredAsDifferencesAndAppliedOnceToANewComputation) {
    post(201402, 50100, 1000.00_d, 0.00_d);
    post(201402, 60200, 0.00_d, 3000.00_d);
    ComputedStatement sheet = computed(Sestava::RP, {201401, 201405});
    // Must come before the edits: the copies are the values from which the corrections are
    // measured.
    take_computed_copies(sheet);
    Row row = sheet.rows.find(RADEK, 2301).value();
    row.set(BRUTTO, 700).set(KOREKCE, 5);
    // Leaving gross recomputes net as 700 - 5 = 695. Leaving net, further down, works the other
    // way and sets gross to 800 + 5 = 805.
    cell_left(sheet, row, BRUTTO);
    EXPECT_EQ(row[NETTO], 695);
    row.set(NETTO, 800);
    cell_left(sheet, row, NETTO);
    EXPECT_EQ(row[BRUTTO], 805);
    // `row` is a copy, so the edits reach the statement only through this update.
    sheet.rows.update(row);
    Row liability = sheet.rows.find(RADEK, 4101).value();
    liability.set(KOREKCE, 9).set(BRUTTO, -12.5_d);
    // The liability row keeps no correction: the 9 is reset to 0 and net follows gross at -12.50.
    cell_left(sheet, liability, KOREKCE);
    EXPECT_EQ(liability[KOREKCE], 0);
    EXPECT_EQ(liability[NETTO], -12.5_d);
    sheet.rows.update(liability);
    Row sum = sheet.rows.find(RADEK, 1000).value();
    // A value typed into a sum row is overwritten by the recalculation, which is why no line for
    // row 1000 is expected among the corrections.
    sheet.rows.update(sum.set(NETTO, 1));
    prepocet(sheet, prompts);

    // One line for each changed column, as row, column letter and difference with a decimal comma.
    // Row 2301 was computed as zero, so its differences equal the typed values.
    EXPECT_EQ(correction_lines(sheet, CorrectedColumn::Own), "2301;B;805,00;\r\n2301;K;5,00;\r\n2301;N;800,00;\r\n"
                                                             "4101;B;-12,50;\r\n4101;N;-12,50;\r\n");
    EXPECT_FALSE(has_corrections(kh, sheet, CorrectedColumn::Own));
    uloz_korekce(kh, sheet, CorrectedColumn::Own);
    const Row stored = kh.table(KOR_VYK::table).first().value();
    EXPECT_EQ(stored[KOR_VYK::TYP], "RP");
    EXPECT_EQ(stored[KOR_VYK::OBD2], 201405);
    EXPECT_EQ(stored[KOR_VYK::POPIS], "Období 2013/01-2014/05");

    // Printing keeps the copies, so a second save stores the same differences and loading applies them once.
    uloz_korekce(kh, sheet, CorrectedColumn::Own);
    EXPECT_EQ(kh.table(KOR_VYK::table).count(), 1);
    // Changes the journal after saving, so the stored differences meet a computation other than
    // the one they were made on.
    post(201403, 50100, 10.00_d, 0.00_d);
    ComputedStatement again = computed(Sestava::RP, {201401, 201405});
    take_computed_copies(again);
    ASSERT_TRUE(nacti_korekce(kh, again, CorrectedColumn::Own));
    // The second load starts again from the computed copies: gross ends 805 above its copy, not
    // 1610.
    ASSERT_TRUE(nacti_korekce(kh, again, CorrectedColumn::Own));
    EXPECT_EQ(at(again, 2301, BRUTTO), at(again, 2301, PBRUTTO) + 805);
    // The sums are recalculated after loading, and row 1000 rises by 800, the net of row 2301 (805
    // less 5).
    EXPECT_EQ(at(again, 1000, NETTO), at(again, 1000, PNETTO) + 800);
}

TEST_F(BusinessStatements, UnreadableLinesAndEmptyStoresChangeNothing) {
    post(201402, 60200, 0.00_d, 3000.00_d);
    ComputedStatement profit = computed(Sestava::VP);
    take_computed_copies(profit);
    // Saving a statement without corrections leaves nothing to load, as the refusal and the
    // message below confirm.
    uloz_korekce(kh, profit, CorrectedColumn::Own);
    EXPECT_FALSE(nacti_korekce(kh, profit, CorrectedColumn::Own));
    EXPECT_EQ(prompts.take_texts(), QStringList({"Zvolený výkaz nebyl uložen."}));
    EXPECT_FALSE(has_corrections(kh, profit, CorrectedColumn::Own));
    const Decimal revenue = at(profit, 1010, SLEDOVANE);
    // Row 0, the unknown row 9999 and the line without a separator are passed over. The 7,25 for
    // row 1010 is then replaced by a later line that cannot be read, so no difference remains.
    apply_correction_lines(profit, CorrectedColumn::Own,
                           "0;5,00;\r\n9999;5,00;\r\nno separator\r\n1010;7,25\r\n1010;x;\n");
    EXPECT_EQ(at(profit, 1010, SLEDOVANE), revenue) << "the last line for a row wins";
    apply_correction_lines(profit, CorrectedColumn::Own, "1010;7,25;\r\n");
    EXPECT_EQ(at(profit, 1010, SLEDOVANE), revenue + 7.25_d);
}

TEST_F(BusinessStatements, TheTaxWorksheetRoundsTheBaseDownToThousands) {
    // The base is rounded down even below zero: 123 456.78 gives 123 000 and -1500 gives -2000.
    // The tax is 19 % of that, 23 370 and -380.
    for (const auto& [credit, base, tax] : {std::tuple{123456.78_d, 123000, 23370}, {-1500.00_d, -2000, -380}}) {
        post(201402, 60200, 0.00_d, credit);
        StatementChoice choice = StatementChoice::proposed(kh);
        choice.periods = {201401, 201412};
        const IncomeTaxBasis basis = dp_po(kh, choice, {});
        const auto amount = [&](int radek) {
            return basis.rows.first([&](const Row& row) { return row[DPPO_RADEK::RADEK] == radek; })
                .value()[DPPO_RADEK::CASTKA];
        };
        EXPECT_EQ(amount(200), credit);
        EXPECT_EQ(amount(270), base);
        EXPECT_EQ(amount(290), tax);
        // Empties the journal so that the second case does not add to the first.
        kh.table(HLAKNIF::table).remove_where({});
    }
}

TEST_F(BusinessStatements, TheTaxWorksheetRoundsAccountsButNotItsSubtotals) {
    for (const int account : {54300, 54301}) {
        Row own = kh.table(ANUCTY::table).blank();
        // Both accounts are assigned to row 40, which gets a total of its own beside one row for
        // each account.
        kh.table(ANUCTY::table).append(own.set(ANUCTY::AUCET, account).set(ANUCTY::DPPO, 40));
    }
    post(201402, 54300, 1000.40_d, 0.00_d);
    post(1403, 54301, 500.40_d, 0.00_d); // a period kept as YYMM
    // The general ledger's amount of an account is rounded apart from the journal's.
    add(KNIHA::table, {{KNIHA::OBDOBI, 201401}, {KNIHA::UCET, 54300}, {KNIHA::MD, 0.40_d}, {KNIHA::DOKLAD, 1}});
    StatementChoice choice = StatementChoice::proposed(kh);
    choice.periods = {201401, 201412};
    // Row 50 is handed in as a plain figure and is not taken from any account.
    const IncomeTaxBasis basis = dp_po(kh, choice, {.r50 = 250});
    QStringList lines;
    basis.rows.scan([&](const Row& row) {
        if (row[DPPO_RADEK::RADEK] == 40 || row[DPPO_RADEK::RADEK] == 50 || row[DPPO_RADEK::RADEK] == 70)
            lines << QString("%1 %2 %3")
                         .arg(row[DPPO_RADEK::RADEK])
                         .arg(row[DPPO_RADEK::UCET])
                         .arg(row[DPPO_RADEK::CASTKA].to_string());
    });
    // Row 40 adds the rounded accounts, 1000 + 500. Row 70 works with the exact amounts: 1000.40 +
    // 0.40 + 500.40 + 250 = 1751.20.
    EXPECT_EQ(lines, QStringList({"40 0 1500", "40 54300 1000", "40 54301 500", "50 0 250", "70 0 1751.20"}));
}

TEST(StatementDates, TheLastDayOfAPeriod) {
    EXPECT_EQ(posl_den(201402), Date(2014, 2, 28));
    // December is the edge case, as the month after it belongs to the next year.
    EXPECT_EQ(posl_den(201212), Date(2012, 12, 31));
}

}
}
