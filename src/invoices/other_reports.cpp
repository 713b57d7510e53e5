/*
 * Builds one of two invoice lists in memory and prints or exports it. tiskni_ostatni gets the rows
 * from other_report_rows; with a file name they pass through exported into the export columns,
 * otherwise they go to the printer with their title. The book itself is only read.
 */
#include "invoices/other_reports.h"

#include "dictionary/faktury.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "ledger/invoice_export.h"
#include "posting/kinds.h"
#include "posting/remainder.h"

namespace vorn {
namespace {

using namespace FAKTURY;

// Carries the record number of the invoice in the book, since the rows in memory are sorted into
// another order.
constexpr auto RECN = fields::number("RECN", 10);

MemoryRows exported(const MemoryRows& pom) {
    MemoryRows lines(POMFAKTE::numbered_columns);
    int number = 0;
    pom.scan([&](const Row& invoice) {
        lines.append(invoice_export_line(lines.schema(), invoice).set(POMFAKTE::klic, ++number));
    });
    return lines;
}

}

QString other_report_title(const QString& side, OtherReport report) {
    // The issued side has one list only, so report is ignored here, just as for_orders ignores it
    // below.
    if (side != invoice_side::received)
        return "Přehled nezaúčtovaných odběratelských faktur";
    return report == OtherReport::Unposted ? "Přehled nezaúčtovaných dodavatelských faktur"
                                           : "Dodavatelské faktury pro příkazy k úhradě";
}

MemoryRows other_report_rows(Kh& kh, const QString& side, OtherReport report) {
    const bool received = side == invoice_side::received;
    const bool for_orders = received && report == OtherReport::ForPaymentOrders;
    const Table& invoices = kh.table(FAKTURY::table);
    std::vector<Row> chosen;
    const SchemaPointer schema = invoices.schema()->extended({RECN});
    invoices.scan([&](const Row& invoice) {
        if ((invoice[SMEFA] == invoice_side::received) != received)
            return;
        // The list for orders drops invoices ordered in full or with no remainder; the other list
        // drops those already posted.
        if (for_orders ? ordered_so_far(invoice).in_full || invoice[ZBYFA] == 0 : invoice[ZUCFA])
            return;
        Row row = Row(schema).copy_from(invoice).set(RECN, int(invoice.number()));
        // Changes the copy only: an invoice of 1000 with 400 in CPLFA shows a remainder of 600.
        if (for_orders && invoice[CPLFA] != 0)
            row.set(ZBYFA, invoice[CASFA] - invoice[CPLFA]);
        chosen.push_back(row);
    });
    // The stable sort keeps invoices with the same due date in the order of the book.
    std::ranges::stable_sort(chosen, [](const Row& a, const Row& b) { return a[DATFA] < b[DATFA]; });
    return MemoryRows(schema, chosen);
}

bool tiskni_ostatni(Kh& kh, const QString& side, OtherReport report, const QString& file) {
    const MemoryRows pom = other_report_rows(kh, side, report);
    if (!file.isEmpty())
        return copytoxls(kh, exported(pom), file, XlsStyle::Plain);
    tiskw(kh, PrintJob("r1faktw", pom).value("lcNadpis", other_report_title(side, report)).value("qpdnu", false));
    return true;
}

}
