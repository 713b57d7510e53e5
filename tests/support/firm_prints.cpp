/*
 * Two replacements for the print dialog plug into a station: one keeps the jobs, their text and
 * the mails in memory, the other exports each job to a PDF while the rise in memory is measured.
 * Both work on a copy of the job and drop it when `ready_for` says no.
 */
#include "support/firm_prints.h"

#include "frame/report_layouts.h"
#include "frame/station.h"
#include "support/peak_memory.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vorn {

void CapturedPrints::print(Kh& kh, const PrintJob& job) {
    // Comes before `ready_for`, so that the job is readied after the other station's changes.
    if (while_open)
        while_open();
    PrintJob printed = job;
    if (!printed.ready_for(PrintOutput::Printer))
        return;
    texts << reports::Document(immediate_layout(kh, printed).load(kh), &printed).plain_text();
    // What the refresh refers to may end with the print.
    printed.refresh = {};
    jobs.push_back(printed);
}

std::shared_ptr<CapturedPrints> capture_prints(Station& station) {
    auto prints = std::make_shared<CapturedPrints>();
    station.plug<Printing>(prints);
    station.plug<Mailing>(prints);
    return prints;
}

namespace {

/// Sends every print to a PDF file, as the print dialog does.
struct PrintToFile final : Printing {
    explicit PrintToFile(QString file) : path(std::move(file)) {}
    void print(Kh& kh, const PrintJob& job) override {
        PrintJob printed = job;
        if (printed.ready_for(PrintOutput::File))
            export_report(kh, printed, immediate_layout(kh, printed), path);
    }
    QString path;
};

}

// The printing to `file` stays plugged into the station after the return.
std::optional<qint64> print_peak_kb(Station& station, const QString& file, const std::function<bool()>& print) {
    station.plug<Printing>(std::make_shared<PrintToFile>(file));
    // An old file would pass the check below even if this print wrote none.
    QFile::remove(file);
    const std::optional<qint64> peak = peak_kb_of([&] { EXPECT_TRUE(print()); });
    if (peak)
        EXPECT_TRUE(QFile::exists(file));
    return peak;
}

}
