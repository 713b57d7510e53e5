/*
 * Checks the ledger's reports against each other and against an outside program on one large set
 * of random entries. The fixture's constructor writes each entry twice, into the firm's tables and
 * into a text in Ledger's format, and sums up what did not go through the journal. One test runs
 * Ledger on that text and compares its sums with the trial balance. The others use the trial
 * balance as the measure, or plant lines of their own among the random ones.
 */
#include "generalledger/account_movements.h"
#include "generalledger/amount_search.h"
#include "generalledger/journal_selection.h"
#include "generalledger/ledger_balances.h"
#include "generalledger/ledger_items.h"
#include "generalledger/trial_balance.h"
#include "ledger_fixture.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/time_limit.h"

#include <QProcess>
#include <random>

namespace vorn {
namespace {

/// A year of random entries, written both into the firm and into a file for Ledger, an independent accounting program.
struct RandomYear : LedgerFixture {
    RandomYear() {
        constexpr int accounts[] = {2200, 21100, 22100, 31100, 32100, 34311, 34322, 50100, 51800, 60200, 60400};
        // The seed is fixed and the standard fixes the generator's sequence, so each run makes the
        // same year and a failure can be repeated.
        std::mt19937 random(2014);
        Transaction transaction(kh.session());
        for (int entry = 0; entry < 1500; ++entry) {
            // Month 0 gives period 201400, ahead of January. Such entries go to KNIHA with ZUST
            // set, while about four in five of the others go to the journal.
            const int month = int(random() % 13);
            const bool in_journal = month > 0 && random() % 5 > 0;
            // The range is -1,000,000.00 to 18,999,999.99, so about one entry in twenty is
            // negative.
            const Decimal amount = Decimal::from_units(qint64(random() % 2'000'000'000) - 100'000'000, 2);
            // There is no month 0 in a date, so those entries are put on January 1, which keeps
            // them inside both periods compared.
            text += QString("2014/%1/01 entry\n").arg(std::max(month, 1));
            for (const bool debit : {true, false}) {
                const int account = accounts[random() % std::size(accounts)];
                add(in_journal ? HLAKNIF::table : KNIHA::table,
                    {{KNIHA::OBDOBI, 201400 + month}, {KNIHA::UCET, account}, {debit ? KNIHA::MD : KNIHA::DAL, amount}},
                    month == 0 ? Values{{KNIHA::ZUST, true}} : Values{});
                // The credit is written negative because a transaction in Ledger must sum to zero,
                // and two spaces part the account from the amount.
                text += QString("  %1:%2  %3 CZK\n")
                            .arg(debit ? "md" : "dal")
                            .arg(account)
                            .arg((debit ? amount : -amount).to_string());
            }
            // One sum serves for both sides, as an entry carries the same amount in MD and in DAL.
            if (!in_journal)
                outside_journal += amount;
        }
        transaction.commit();
    }

    /// "md:21100" and so on, each with its sum.
    std::map<QString, Decimal> sums_by_ledger(const QString& before_day) {
        write_file(path("year.ledger"), text.toUtf8());
        QProcess ledger;
        // --args-only keeps the user's own settings out of the result. --end leaves out the day it
        // names, so 2014/06/01 gives the year up to the end of May.
        ledger.start("ledger", {"--args-only", "-f", path("year.ledger"), "balance", "--flat", "--no-total", "--end",
                                before_day, "--format", "%(account) %(total)\n"});
        EXPECT_TRUE(ledger.waitForFinished(wait_limit()));
        std::map<QString, Decimal> sums;
        for (const QString& line : split_lines(ledger.readAllStandardOutput()))
            sums[line.section(' ', 0, 0)] = number_from_text(line.section(' ', 1, 1));
        return sums;
    }

    QString text;
    Decimal outside_journal;
};

TEST_F(RandomYear, TheTrialBalanceAgreesWithLedgerToTheHeller) {
    for (const auto& [period, next_day] : {std::pair{201405, "2014/06/01"}, {201412, "2015/01/01"}}) {
        std::map<QString, Decimal> ours;
        TrialBalance{.bounds = {.obdobi = period}, .analytic = true}.rows(kh).scan([&](const Row& row) {
            ours[QString("md:%1").arg(row[PREDVAHA::UCET])] = row[PREDVAHA::ZUSTKMD];
            ours[QString("dal:%1").arg(row[PREDVAHA::UCET])] = -row[PREDVAHA::ZUSTKDAL];
        });
        // Eleven accounts with two sides each make 22; the count also keeps two empty results from
        // passing as equal.
        EXPECT_EQ(ours.size(), 22u);
        EXPECT_EQ(ours, sums_by_ledger(next_day));
    }
}

TEST_F(RandomYear, TheLedgerAndTheJournalAgreeWithTheTrialBalance) {
    const YearToDate year{.obdobi = 201412};
    const MemoryRows trial = TrialBalance{.bounds = year, .analytic = true}.rows(kh);
    const MemoryRows balances = ledger_balances(kh, {year, LedgerShape::Analytic});
    const MemoryRows items = ledger_items(kh, {year, LedgerShape::ItemsOfYear});
    trial.scan([&](const Row& row) {
        const auto is_same_account = [&](const Row& other) { return other[PREDVAHA::UCET] == row[PREDVAHA::UCET]; };
        EXPECT_EQ(balances.sum(HK_ZUSTATKY::ZUSTK, is_same_account), row[PREDVAHA::ZUSTKMD] - row[PREDVAHA::ZUSTKDAL]);
        EXPECT_EQ(items.sum(HK_POLOZKY::MD, is_same_account), row[PREDVAHA::ZUSTKMD]);
        EXPECT_EQ(items.sum(HK_POLOZKY::DAL, is_same_account), row[PREDVAHA::ZUSTKDAL]);
    });

    const MemoryRows journal = JournalSelection{.periods = {201401, 201412}}.rows(kh);
    // The journal holds neither the opening entries nor the others written straight to KNIHA, so
    // their sum is added to each side.
    EXPECT_EQ(journal.sum(HLAKNIF::MD) + outside_journal, trial.sum(PREDVAHA::ZUSTKMD));
    EXPECT_EQ(journal.sum(HLAKNIF::DAL) + outside_journal, trial.sum(PREDVAHA::ZUSTKDAL));
}

TEST_F(RandomYear, TheAmountSearchFindsEveryPlantedGroup) {
    // Beyond every random amount, so that only the planted lines hold it.
    const Decimal planted = Decimal::from_units(3'333'333'333, 2);
    for (int group = 1; group <= 4; ++group) {
        const QString operation = QString("X%1").arg(group, 10, 10, QChar('0'));
        // For group 1 these two lines fall in 201403 under the operation X0000000001, which joins
        // them into one group.
        post(201400 + group * 3, 34300, planted, 0, {{HLAKNIF::ID_OPERACE, operation}});
        post(201400 + group * 3, 32100, 0, planted, {{HLAKNIF::ID_OPERACE, operation}});
        // A line in KNIHA without an operation makes a group of its own, and its negative amount
        // must be found just as a positive one.
        add(KNIHA::table, {{KNIHA::OBDOBI, 201400 + group},
                           {KNIHA::UCET, 50100},
                           {KNIHA::DAL, -planted},
                           {KNIHA::POZN, QString("Vklad %1").arg(group)}});
    }
    const MemoryRows found = AmountSearch{.castka = planted, .tolerance = 0, .periods = {201401, 201412}}.rows(kh);
    std::set<int> groups;
    found.scan([&](const Row& row) {
        if (row[HLEDEJ_KC::ANO])
            groups.insert(row[HLEDEJ_KC::ID]);
    });
    // Four operations and four single lines make 8 groups; 4 times 2 lines and 4 more make 12
    // marked rows.
    EXPECT_EQ(groups.size(), 8u);
    EXPECT_EQ(found.count([](const Row& row) { return row[HLEDEJ_KC::ANO]; }), 12);
}

TEST_F(RandomYear, TheMovementsOfEachAccountSumToItsTrialBalanceLine) {
    const MemoryRows trial = TrialBalance{.bounds = {.obdobi = 201412}, .analytic = true}.rows(kh);
    trial.scan([&](const Row& line) {
        MovementSelection selection{
            .typ_uct = MovementSelection::analytic, .aucet = line[PREDVAHA::UCET], .obd1 = 201400, .obd2 = 201412};
        const MemoryRows movements = account_movements(kh, selection);
        EXPECT_EQ(movements.sum(POHYBY::MD), line[PREDVAHA::ZUSTKMD]) << line[PREDVAHA::UCET];
        EXPECT_EQ(movements.sum(POHYBY::DAL), line[PREDVAHA::ZUSTKDAL]) << line[PREDVAHA::UCET];
        // What stood before a range and what it holds make up the year.
        selection.obd1 = 201406;
        const Sides before = sums_before(kh, selection);
        EXPECT_EQ(before.md + account_movements(kh, selection).sum(POHYBY::MD), line[PREDVAHA::ZUSTKMD]);
    });
}

}
}
