// The commands fill-journal-into, which makes a firm's data folder with a long made-up journal and its invoices, and
// ledger-print-of, which prints the general ledger's items of the year of a firm's data folder.

#include "bench.h"
#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "frame/firm_values.h"
#include "frame/report_layouts.h"
#include "frame/tiskw.h"
#include "generalledger/general_ledger.h"
#include "journal.h"
#include "platform/base/error.h"
#include "support/test_installation.h"

#include <QFileInfo>
#include <filesystem>

namespace vorn {
namespace {

/// bench fill-journal-into DATA_FOLDER LINES: the data folder of a new firm, with that many lines in its journal, in
/// the order that `journal_line` gives, and invoices in proportion. The folder must not be there yet.
const BenchCommand fill_journal_into("fill-journal-into", [](const QStringList& arguments) {
    bool is_number = false;
    const int lines = arguments.value(1).toInt(&is_number);
    if (arguments.size() != 2 || !is_number || lines < 0)
        throw Error("usage: bench fill-journal-into DATA_FOLDER LINES");
    const std::filesystem::path target = QDir(arguments[0]).absolutePath().toStdString();
    if (std::filesystem::exists(target))
        throw Error(arguments[0] + " is there already.");
    TestInstallation installation;
    Table& journal = installation.kh.table(HLAKNIF::table);
    fill_journal(journal, lines);
    fill_invoices(installation.kh.table(FAKTURY::table), installation.kh.table(AFM::table), lines);
    const QString data = QFileInfo(journal.path()).absolutePath();
    installation.station.database().close_all();
    std::filesystem::copy(data.toStdString(), target, std::filesystem::copy_options::recursive);
});

/// Takes the place of the print dialog.
struct PrintToFile final : Printing {
    void print(Kh& kh, const PrintJob& job) override {
        require_agreement(export_report(kh, job, immediate_layout(kh, job), path));
    }
    QString path;
};

/// bench ledger-print-of DATA_FOLDER FILE: the general ledger's items of the whole year, of all accounts, printed to a
/// PDF file.
const BenchCommand ledger_print_of("ledger-print-of", [](const QStringList& arguments) {
    if (arguments.size() != 2)
        throw Error("usage: bench ledger-print-of DATA_FOLDER FILE");
    TestInstallation installation;
    open_data_folder(installation.station, arguments[0]);
    const auto printing = std::make_shared<PrintToFile>();
    printing->path = QDir(arguments[1]).absolutePath();
    installation.station.plug<Printing>(printing);
    GeneralLedger ledger{.bounds = YearToDate::proposed(installation.kh), .shape = LedgerShape::ItemsOfYear};
    ledger.bounds.obdobi = installation.kh.firm().urok2;
    if (!ledger.tiskni(installation.kh))
        throw Error("The general ledger printed nothing.");
});

}
}
