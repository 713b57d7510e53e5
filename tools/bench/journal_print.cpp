// The measure journal-print: the journal print of a hundred thousand lines to PDF, against bare QPdfWriter drawing the
// same texts. The commands journal-print-of, unbalanced-print-of and journal-browse-of print and browse the journal of
// a firm's data folder.

#include "bench.h"
#include "dictionary/hlaknif.h"
#include "frame/firm_values.h"
#include "frame/report_layouts.h"
#include "frame/tiskw.h"
#include "generalledger/forms/fmdenik.h"
#include "generalledger/journal_report.h"
#include "journal.h"
#include "pdf_reference.h"
#include "platform/base/error.h"
#include "support/test_installation.h"
#include "ui/windows/form_register.h"
#include "ui/windows/frm_admin.h"
#include "ui/windows/main_window.h"

#include <QApplication>
#include <QKeyEvent>

namespace vorn {
namespace {

int printed_lines() {
    return sized(100'000, 2'000);
}

/// Takes the place of the print dialog: each print goes to one file, or is kept for the reference.
struct PrintToFile final : Printing {
    void print(Kh& kh, const PrintJob& job) override {
        if (keep) {
            const reports::Document document(immediate_layout(kh, job).load(kh), &job);
            add_placed_pages(pages, document);
        } else {
            require_agreement(export_report(kh, job, immediate_layout(kh, job), path));
        }
    }

    QString path;
    bool keep = false;
    PlacedPages pages;
};

/// The journal of all books and all periods of the year, as the journal print makes it.
void print_journal(Kh& kh) {
    JournalReport report;
    report.selection.periods = {kh.firm().urokp, kh.firm().urok2};
    if (!report.tiskni(kh))
        throw Error("The journal print printed nothing.");
}

const Measure journal_print("journal-print", [] {
    TestInstallation installation;
    fill_journal(installation.kh.table(HLAKNIF::table), printed_lines());
    installation.station.database().close_all();
    const auto printing = std::make_shared<PrintToFile>();
    installation.station.plug<Printing>(printing);
    printing->keep = true;
    print_journal(installation.kh);
    printing->keep = false;
    printing->path = installation.path("ours.pdf");
    const PlacedPages pages = std::move(printing->pages);
    require_agreement(int(pages.size()) > printed_lines() / 50);
    return in_turns([&] { print_journal(installation.kh); },
                    [&] { draw_directly(pages, installation.path("reference.pdf")); }, 3);
});

/// bench journal-print-of DATA_FOLDER FILE: the journal of all the year's periods, printed to a PDF file.
const BenchCommand journal_print_of("journal-print-of", [](const QStringList& arguments) {
    if (arguments.size() != 2)
        throw Error("usage: bench journal-print-of DATA_FOLDER FILE");
    TestInstallation installation;
    open_data_folder(installation.station, arguments[0]);
    const auto printing = std::make_shared<PrintToFile>();
    printing->path = QDir(arguments[1]).absolutePath();
    installation.station.plug<Printing>(printing);
    print_journal(installation.kh);
});

/// bench unbalanced-print-of DATA_FOLDER FILE: the unbalanced documents of all the year's periods, printed to a PDF
/// file.
const BenchCommand unbalanced_print_of("unbalanced-print-of", [](const QStringList& arguments) {
    if (arguments.size() != 2)
        throw Error("usage: bench unbalanced-print-of DATA_FOLDER FILE");
    TestInstallation installation;
    open_data_folder(installation.station, arguments[0]);
    const auto printing = std::make_shared<PrintToFile>();
    printing->path = QDir(arguments[1]).absolutePath();
    installation.station.plug<Printing>(printing);
    JournalReport report{.shape = JournalShape::UnbalancedDocuments};
    report.selection.periods = {installation.kh.firm().urokp, installation.kh.firm().urok2};
    if (!report.tiskni(installation.kh))
        throw Error("The unbalanced documents printed nothing.");
});

/// bench journal-browse-of DATA_FOLDER: the journal browser of all books, opened offscreen on its first row and then
/// taken to its last by Ctrl+End, as a user does.
const BenchCommand journal_browse_of("journal-browse-of", [](const QStringList& arguments) {
    if (arguments.size() != 1)
        throw Error("usage: bench journal-browse-of DATA_FOLDER");
    TestInstallation installation;
    open_data_folder(installation.station, arguments[0]);
    MainWindow window;
    window.resize(1366, 700);
    window.show();
    FrmAdmin forms(installation.kh, window, FormRegister());
    forms.login(std::make_unique<FmDenik>(installation.station, FormArguments{.argument = " "}), "Okno 1");
    QApplication::processEvents();
    QWidget* grid = QApplication::focusWidget();
    if (!grid)
        throw Error("The journal browser has no focus.");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grid, &press);
    QApplication::processEvents();
});

}
}
