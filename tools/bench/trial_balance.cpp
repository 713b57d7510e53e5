// The measure trial-balance: the analytic trial balance of a year of a million journal lines, against SQLite's
// GROUP BY over the same rows. The command trial-balance-of prints that of a firm's data folder.

#include "generalledger/trial_balance.h"
#include "bench.h"
#include "frame/firm_values.h"
#include "journal.h"
#include "platform/base/error.h"
#include "sqlite.h"
#include "support/test_installation.h"

#include <cstdio>

namespace vorn {
namespace {

/// Of each analytic account, the closing debit and credit.
using Closing = std::map<int, std::pair<Decimal, Decimal>>;

TrialBalance whole_year(const Firm& firm) {
    return {.bounds = {.obdobi = firm.urok2, .accounts = {0, highest_account(firm)}}, .analytic = true};
}

Closing our_closing(Station& station) {
    Kh kh(station);
    Closing closing;
    whole_year(kh.firm()).rows(kh).scan([&](const Row& row) {
        closing[row[PREDVAHA::UCET]] = {row[PREDVAHA::ZUSTKMD], row[PREDVAHA::ZUSTKDAL]};
    });
    return closing;
}

/// The journal alone, as the bench fills no opening balance and no other documents.
Closing sqlite_closing(const QString& path) {
    Sqlite sqlite(path);
    Sqlite::Statement sums(sqlite, "SELECT UCET, SUM(MD), SUM(DAL) FROM HLAKNIF"
                                   " WHERE OBDOBI BETWEEN 201400 AND 201412 AND EXPORT = 0 GROUP BY UCET");
    Closing closing;
    while (sums.step()) {
        sqlite3_stmt* row = sums.handle();
        closing[sqlite3_column_int(row, 0)] = {Decimal::from_units(sqlite3_column_int64(row, 1), 2),
                                               Decimal::from_units(sqlite3_column_int64(row, 2), 2)};
    }
    return closing;
}

const Measure trial_balance("trial-balance", [] {
    TestInstallation installation;
    const QString reference = journal_with_reference(installation, large_journal());

    Closing ours;
    Closing theirs;
    const Timing timing =
        in_turns([&] { ours = our_closing(installation.station); }, [&] { theirs = sqlite_closing(reference); });
    require_agreement(!ours.empty() && ours == theirs);
    return timing;
});

/// bench trial-balance-of DATA_FOLDER: account, closing MD and closing DAL of each analytic account, over the whole
/// year.
const BenchCommand trial_balance_of("trial-balance-of", [](const QStringList& arguments) {
    if (arguments.size() != 1)
        throw Error("usage: bench trial-balance-of DATA_FOLDER");
    TestInstallation installation;
    open_data_folder(installation.station, arguments[0]);
    for (const auto& [account, sides] : our_closing(installation.station))
        std::printf("%d\t%s\t%s\n", account, qPrintable(sides.first.to_string()), qPrintable(sides.second.to_string()));
});

}
}
