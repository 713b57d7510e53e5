// The measure of printing issued invoices: issue-pdf.

#include "bench.h"
#include "dictionary/afm.h"
#include "frame/report_layouts.h"
#include "frame/tiskw.h"
#include "issuing/tisk_fa.h"
#include "pdf_reference.h"
#include "platform/report/output.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

// Each invoice becomes one print job, and the count also sets the least number of pages that the
// measure accepts.
int invoices() {
    return sized(200, 5);
}

constexpr int lines_per_invoice = 10;

/// Tax invoices to one customer, each of ten lines at two rates, as the print of the editor makes them.
std::vector<PrintJob> invoice_jobs(Kh& kh) {
    Table& partners = kh.table(AFM::table);
    // The appended row is kept because every invoice takes its customer fields from it.
    const Row customer = partners.append(partners.blank()
                                             .set(AFM::FCIS, 501)
                                             .set(AFM::FNA1, "Stavby Dvořák s.r.o.")
                                             .set(AFM::FULI, "Husova 12")
                                             .set(AFM::FPSC, 37001)
                                             .set(AFM::FOBE, "České Budějovice")
                                             .set(AFM::FICO, 25596641)
                                             .set(AFM::FDIC, "CZ25596641"));
    std::vector<PrintJob> jobs;
    for (int number = 0; number < invoices(); ++number) {
        // A fresh document for each invoice keeps the ten lines of one out of the next.
        TiskFa document(kh);
        document.doc.set(OPISY::CIS, 214001 + number)
            .set(OPISY::OCFM, customer[AFM::FCIS])
            .set(OPISY::ONA1, customer[AFM::FNA1])
            .set(OPISY::OULI, customer[AFM::FULI])
            .set(OPISY::OPSC, customer[AFM::FPSC])
            .set(OPISY::OOBE, customer[AFM::FOBE])
            .set(OPISY::OICO, customer[AFM::FICO])
            .set(OPISY::ODIC, customer[AFM::FDIC]);
        for (int line = 0; line < lines_per_invoice; ++line)
            document.zbozi.append(document.zbozi.blank()
                                      .set(ZBOZI::ZNAZ, QString("Stavební materiál, položka %1").arg(line + 1))
                                      .set(ZBOZI::ZMNO, line + 1)
                                      .set(ZBOZI::ZJME, "ks")
                                      .set(ZBOZI::ZCEN, Decimal::from_units(12'345 + 1'111 * line, 2))
                                      .set(ZBOZI::ZSAZ, line % 3 == 0 ? 15 : 21));
        jobs.push_back(with_session_values(kh, document.print_job()));
    }
    return jobs;
}

/// From the issued invoices to one PDF of all of them, against drawing their finished texts in one font.
const Measure issue_pdf("issue-pdf", [] {
    TestInstallation firm;
    const std::vector<PrintJob> jobs = invoice_jobs(firm.kh);
    // One layout, chosen for the first job, serves all of them. It is loaded here, so its loading
    // isn't timed.
    const reports::Layout layout = layout_choices(firm.kh, jobs.front()).front().load();

    // The documents are given the addresses of the jobs, so `jobs` must stay unchanged while they
    // are in use.
    const auto documents = [&] {
        std::vector<std::unique_ptr<reports::Document>> made;
        for (const PrintJob& job : jobs)
            made.push_back(std::make_unique<reports::Document>(layout, &job));
        return made;
    };
    // The reference's texts are collected before the timing starts, so its side measures drawing
    // alone.
    PlacedPages pages;
    for (const auto& document : documents())
        add_placed_pages(pages, *document);
    require_agreement(int(pages.size()) >= invoices());

    return in_turns(
        [&] {
            // Making the documents anew counts towards our time. `made` owns them and must live
            // through the export, since `all` holds bare pointers.
            const auto made = documents();
            std::vector<const reports::Document*> all;
            for (const auto& document : made)
                all.push_back(document.get());
            require_agreement(reports::export_pdf(all, firm.path("ours.pdf")));
        },
        [&] { draw_directly(pages, firm.path("reference.pdf")); }, 21);
});

}
}
