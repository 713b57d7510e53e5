/*
 * Times the whole way from a TOML layout and ledger rows to a PDF file against drawing already
 * placed texts. The rows and the layout file are made once, before any timing. A first document,
 * laid out outside the timed part, proves that the report is long enough and supplies the placed
 * pages for the reference side.
 */
#include "bench.h"
#include "pdf_reference.h"
#include "platform/base/files.h"
#include "platform/report/layout_files.h"
#include "platform/report/output.h"

#include <QTemporaryDir>

namespace vorn {
namespace {

// A page holds 57.5 rows.
int listed_rows() {
    // At 57.5 rows a page, 57,500 rows fill 1,000 pages and 1,150 fill 20, the two figures in
    // wanted_pages(). Change both functions together.
    return sized(57'500, 1'150);
}

int wanted_pages() {
    return sized(1000, 20);
}

constexpr const char* listing = R"toml(
title = "Hlavní kniha"
groups = [{ by = "ucet", header = "Účet {ucet}", footer = "Celkem za účet {ucet}" }]
columns = [
  { head = "Datum", value = "dat" },
  { head = "Doklad", text = "PO P1 {row_number}" },
  { head = "Text", value = "pozn", stretch = true },
  { head = "MD", value = "md", total = true },
  { head = "Dal", value = "dal", total = true },
  { head = "Zůstatek", value = "running(md - dal, 1)" },
]
)toml";

PrintJob ledger_job() {
    constexpr auto UCET = fields::number("UCET", 5);
    constexpr auto DAT = fields::date("DAT");
    constexpr auto POZN = fields::text("POZN", 40);
    constexpr auto MD = fields::decimal("MD");
    constexpr auto DAL = fields::decimal("DAL");
    const SchemaPointer schema = Schema::make({UCET, DAT, POZN, MD, DAL});
    PrintJob job("listing", schema, std::vector<Row>());
    // Rows come already ordered by account, 100 to each, as the grouping by ucet needs. Row 250
    // gets account 10002, the date 8 September 2014 and, being even, 19,797.50 in DAL.
    for (int index = 0; index < listed_rows(); ++index)
        job.rows.push_back(Row(schema)
                               .set(UCET, 10000 + index / 100)
                               .set(DAT, Date(2014, 1, 1) + index % 365)
                               .set(POZN, QString("Úhrada faktury č. %1").arg(214000 + index))
                               .set(index % 2 ? MD : DAL, Decimal::from_units(index * 7919 % 10'000'000, 2)));
    return job.value("qqnazevfm", "Vzorová firma s.r.o.").value("khtext", "VORN").value("printed_at", "31.12.2014");
}

/// From the layout file and the rows to the PDF, against drawing the finished texts in one font.
const Measure report_pdf("report-pdf", [] {
    const QTemporaryDir folder;
    const QString layout = folder.filePath("listing.toml");
    write_file(layout, listing);
    const PrintJob job = ledger_job();

    const reports::Document document(reports::read_layout(layout), &job);
    // Group headers and footers take room besides the rows, so the count is a lower bound.
    require_agreement(document.page_count() >= wanted_pages());
    PlacedPages pages;
    add_placed_pages(pages, document);

    return in_turns(
        [&] { export_pdf(reports::Document(reports::read_layout(layout), &job), folder.filePath("ours.pdf")); },
        [&] { draw_directly(pages, folder.filePath("reference.pdf")); }, 3);
});

}
}
