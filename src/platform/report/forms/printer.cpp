/*
 * Sends chosen pages of a document to a named printer as a single job. print() looks the name up
 * through names() and directs the device through select(), both virtual, so a derived class can
 * substitute its own printers while the painting stays the same.
 */
#include "platform/report/forms/printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vorn::reports {

QStringList PagePrinters::names() const {
    return QPrinterInfo::availablePrinterNames();
}

QString PagePrinters::default_name() const {
    return QPrinterInfo::defaultPrinterName();
}

void PagePrinters::select(QPrinter& device, const QString& name) {
    device.setPrinterName(name);
}

bool PagePrinters::print(const Document& document, const QString& printer, const std::vector<int>& pages, int copies,
                         Progress* progress) {
    if (!names().contains(printer))
        throw Error("Tiskárna " + printer + " není nainstalována.");
    QPrinter device(QPrinter::HighResolution);
    select(device, printer);
    device.setDocName(document.title());
    device.setFullPage(true);
    prepare_device(device, document);

    // Repeating the pages collates on every printer, whatever its driver can do.
    std::vector<int> all;
    // Pages 1 and 2 in two copies become 1, 2, 1, 2.
    for (int copy = 0; copy < copies; ++copy)
        all.insert(all.end(), pages.begin(), pages.end());
    const Error failure("Tisk na tiskárnu " + printer + " se nezdařil.");
    QPainter painter;
    if (!painter.begin(&device))
        throw failure;
    if (!paint_pages(painter, device, document, all, progress)) {
        device.abort();
        return false;
    }
    // Ending the painter completes the job, so a failure may show only here.
    if (!painter.end() || device.printerState() == QPrinter::Error)
        throw failure;
    return true;
}

}
