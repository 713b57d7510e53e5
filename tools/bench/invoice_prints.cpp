// The commands unpaid-print-of and book-print-of print the unpaid invoices and the invoice book of a firm's data
// folder.

#include "bench.h"
#include "frame/report_layouts.h"
#include "frame/tiskw.h"
#include "invoices/book_prints.h"
#include "journal.h"
#include "ledger/unpaid_invoices.h"
#include "platform/base/error.h"
#include "posting/kinds.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

/// Takes the place of the print dialog.
struct PrintToFile final : Printing {
    void print(Kh& kh, const PrintJob& job) override {
        require_agreement(export_report(kh, job, immediate_layout(kh, job), path));
    }
    QString path;
};

int number_argument(const QStringList& arguments, int index, int otherwise, const char* usage) {
    if (arguments.size() <= index)
        return otherwise;
    bool is_number = false;
    const int number = arguments[index].toInt(&is_number);
    if (!is_number)
        throw Error(usage);
    return number;
}

void plug_printing(TestInstallation& installation, const QString& file) {
    const auto printing = std::make_shared<PrintToFile>();
    printing->path = QDir(file).absolutePath();
    installation.station.plug<Printing>(printing);
}

/// bench unpaid-print-of DATA_FOLDER FILE [SHAPE [SORT]]: the unpaid issued invoices of all periods in that shape and
/// order of the dialog (the overview by due date without them), printed to a PDF file.
const BenchCommand unpaid_print_of("unpaid-print-of", [](const QStringList& arguments) {
    constexpr const char* usage = "usage: bench unpaid-print-of DATA_FOLDER FILE [SHAPE [SORT]]";
    if (arguments.size() < 2 || arguments.size() > 4)
        throw Error(usage);
    TestInstallation installation;
    open_data_folder(installation.station, arguments[0]);
    plug_printing(installation, arguments[1]);
    UnpaidChoice choice = UnpaidChoice::starting(installation.kh, invoice_side::issued);
    choice.shape = number_argument(arguments, 2, UnpaidChoice::Overview, usage);
    choice.sort = number_argument(arguments, 3, UnpaidChoice::ByDueDate, usage);
    if (!tiskni_nepl(installation.kh, choice))
        throw Error("The unpaid invoices printed nothing.");
});

/// bench book-print-of DATA_FOLDER SHAPE FILE [UNPAID]: the book of issued invoices of all periods in that shape of the
/// dialog, only the unpaid ones when UNPAID is 1, printed to a PDF file.
const BenchCommand book_print_of("book-print-of", [](const QStringList& arguments) {
    constexpr const char* usage = "usage: bench book-print-of DATA_FOLDER SHAPE FILE [UNPAID]";
    if (arguments.size() < 3 || arguments.size() > 4)
        throw Error(usage);
    TestInstallation installation;
    open_data_folder(installation.station, arguments[0]);
    plug_printing(installation, arguments[2]);
    BookPrint print{.selection = BookSelection::starting(installation.kh, invoice_side::issued),
                    .shape = BookShape(number_argument(arguments, 1, 1, usage))};
    if (number_argument(arguments, 3, 0, usage) == 1)
        print.selection.items = BookSelection::Items::Unpaid;
    if (!tiskni_sbornik(installation.kh, print))
        throw Error("The invoice book printed nothing.");
});

}
}
