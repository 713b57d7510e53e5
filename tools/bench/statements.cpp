// The measure statements: the balance sheet and the profit and loss statement of a year of a million journal lines,
// against SQLite's GROUP BY over the same rows by account.

#include "bench.h"
#include "journal.h"
#include "sqlite.h"
#include "statements/business_statements.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

struct Results {
    Decimal zisk;
    Decimal rozvaha_zisk;
    Decimal aktiva;
    Decimal pasiva;
};

Results our_statements(Station& station) {
    Kh kh(station);
    StatementChoice choice = StatementChoice::proposed(kh);
    choice.periods = {201401, 201412};
    choice.sestava = Sestava::VP;
    const ComputedStatement profit = compute_statement(kh, choice).value();
    choice.sestava = Sestava::RP;
    const ComputedStatement sheet = compute_statement(kh, choice).value();
    return {profit.totals.zisk, sheet.totals.zisk, sheet.totals.aktiva, sheet.totals.pasiva};
}

/// The result of the year from the sums of each account, once for each statement.
Decimal sqlite_result(const QString& path) {
    Sqlite sqlite(path);
    Decimal result;
    for (const char* periods : {"OBDOBI BETWEEN 201401 AND 201412", "OBDOBI BETWEEN 201400 AND 201412"}) {
        Sqlite::Statement sums(sqlite, QString("SELECT UCET, SUM(MD), SUM(DAL) FROM HLAKNIF WHERE %1 AND EXPORT = 0"
                                               " GROUP BY UCET")
                                           .arg(periods));
        Decimal statement;
        while (sums.step()) {
            sqlite3_stmt* row = sums.handle();
            if (sqlite3_column_int(row, 0) >= 50000)
                statement += Decimal::from_units(sqlite3_column_int64(row, 2) - sqlite3_column_int64(row, 1), 2);
        }
        result = statement;
    }
    return result;
}

const Measure statements("statements", [] {
    TestInstallation installation;
    const QString reference = journal_with_reference(installation, large_journal());

    Results ours;
    Decimal theirs;
    const Timing timing =
        in_turns([&] { ours = our_statements(installation.station); }, [&] { theirs = sqlite_result(reference); });
    require_agreement(ours.zisk == theirs && ours.rozvaha_zisk == theirs && ours.aktiva == ours.pasiva &&
                      !ours.aktiva.is_zero());
    return timing;
});

}
}
