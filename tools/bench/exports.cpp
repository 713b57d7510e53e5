// The commands journal-export-of and ledger-export-of, which export the journal and the general ledger's items of a
// firm's data folder to a workbook as the user's export does, answering yes to every question.

#include "bench.h"
#include "generalledger/general_ledger.h"
#include "generalledger/journal_report.h"
#include "journal.h"
#include "platform/base/error.h"
#include "support/test_installation.h"

#include <QDir>

namespace vorn {
namespace {

/// Opens the firm of the first argument, and answers the export file's path, from the second.
QString open_for_export(TestInstallation& installation, const QStringList& arguments, const char* usage) {
    if (arguments.size() != 2)
        throw Error(usage);
    open_data_folder(installation.station, arguments[0]);
    installation.prompts.standing_answer = Answer::Yes;
    return QDir(arguments[1]).absolutePath();
}

/// bench journal-export-of DATA_FOLDER FILE: the journal of all the year's periods, exported to a formatted workbook.
const BenchCommand journal_export_of("journal-export-of", [](const QStringList& arguments) {
    TestInstallation installation;
    const QString file = open_for_export(installation, arguments, "usage: bench journal-export-of DATA_FOLDER FILE");
    JournalReport report;
    report.selection.periods = {installation.kh.firm().urokp, installation.kh.firm().urok2};
    if (!report.tiskni(installation.kh, file))
        throw Error("The journal exported nothing.");
});

/// bench ledger-export-of DATA_FOLDER FILE: the general ledger's items of the whole year, of all accounts, exported to
/// a formatted workbook.
const BenchCommand ledger_export_of("ledger-export-of", [](const QStringList& arguments) {
    TestInstallation installation;
    const QString file = open_for_export(installation, arguments, "usage: bench ledger-export-of DATA_FOLDER FILE");
    GeneralLedger ledger{.bounds = YearToDate::proposed(installation.kh), .shape = LedgerShape::ItemsOfYear};
    ledger.bounds.obdobi = installation.kh.firm().urok2;
    ledger.formatted = true;
    if (!ledger.tiskni(installation.kh, file))
        throw Error("The general ledger exported nothing.");
});

}
}
