/*
 * Picks the layout a report prints with and turns the report into a PDF for the printer or a file
 * for the user. The job gives a basic layout and the rows of UREPORTY give alternatives, each as a
 * LayoutChoice whose path stays empty unless a user's .FRX was found. Printing and export load the
 * choice and pass it to write_pages, which lays out the document and writes the requested pages.
 * An empty path therefore leads to a built-in layout all the way through.
 */
#include "frame/report_layouts.h"

#include "frame/error_log.h"
#include "frame/kh.h"
#include "platform/base/paths.h"
#include "platform/base/saved_variables.h"
#include "platform/report/layout_files.h"
#include "platform/system/printers.h"

#include <QTemporaryDir>

namespace vorn {
namespace {

constexpr const char* printer_file = "TISKW.CFG";
constexpr const char* export_warning = "Upozornění ... ";

// A user's copy that is named but not found gives the built-in name and an empty path, without a
// message.
LayoutChoice basic_layout(Kh& kh, const PrintJob& job) {
    const auto copy = job.user_copy.isEmpty() ? std::nullopt : find_user_layout(kh, job.user_copy);
    return {"Základní sestava", copy ? job.user_copy : job.layout, copy.value_or(QString()), false, job.layout};
}

/// Also those whose files are missing; they have no path.
std::vector<LayoutChoice> listed_alternatives(Kh& kh, const QString& report) {
    const auto file = kh.paths().find("UREPORTY.DBF");
    if (!file)
        return {};
    const auto text = [](const Row& row, const char* field) { return row.value(field).to_text().trimmed(); };
    // REPORT is compared without regard to case or outer spaces; a row with a blank UREPORT names
    // no layout and is left out.
    const auto belongs = [&](const Row& row) {
        return !text(row, "UREPORT").isEmpty() &&
               text(row, "REPORT").toUpper() == file_name(report).trimmed().toUpper();
    };
    std::vector<LayoutChoice> listed;
    // The order by PORADI matters beyond display: immediate_layout takes the first main row.
    for (const Row& row : kh.session().open_file(*file, {.read_only = true})->rows(belongs, {QString("PORADI")}))
        listed.push_back({text(row, "UPOPIS"), text(row, "UREPORT"),
                          find_user_layout(kh, text(row, "UREPORT")).value_or(QString()),
                          row.value("UHLAVNI").to_bool(), report});
    return listed;
}

std::optional<reports::ExportFormat> format_of(const QString& path) {
    const QString type = file_extension(path).toUpper();
    if (type == "PDF")
        return reports::ExportFormat::Pdf;
    if (type == "HTM" || type == "HTML")
        return reports::ExportFormat::Html;
    return type == "DOC" ? std::optional(reports::ExportFormat::Doc) : std::nullopt;
}

/// False when the user cancels, or asks only for pages beyond the last.
bool write_pages(Kh& kh, const QString& activity, const PrintJob& job, const reports::Layout& layout,
                 reports::PageRange range, reports::ExportFormat format, const QString& path) {
    auto progress = kh.prompts().progress(activity, 0, Cancel::Offered);
    const reports::Document document(layout, &job, progress.get());
    // Pages can be chosen only once the document is laid out. If it has 3 pages and only page 5 is
    // asked for, nothing is written and the message names 3.
    if (const std::vector<int> pages = range.pages_of(document); !pages.empty())
        return export_document(document, pages, format, path, progress.get());
    // Ends the progress before the message, so that the two are not open together.
    progress.reset();
    if (document.page_count() > 0)
        kh.warn(QString("Poslední strana sestavy má číslo %1.").arg(document.page_count()));
    return false;
}

}

reports::Layout LayoutChoice::load() const {
    return path.isEmpty() ? reports::built_in_layout(file_name(name)) : reports::read_layout(path);
}

reports::Layout LayoutChoice::load(const Kh& kh) const {
    // A built-in layout has nothing else to fall back on, and without a built-in name the
    // LayoutError goes to the caller.
    if (path.isEmpty() || built_in.isEmpty())
        return load();
    try {
        return load();
    } catch (const reports::LayoutError& fault) {
        log_error(kh.station(), {error_code(fault), fault.message(), "Sestava " + path});
        kh.warn(fault.message() + "\n\nTiskne se základní sestava " + file_name(built_in) + ".", "Upozornění ... ");
        return reports::built_in_layout(file_name(built_in));
    }
}

std::optional<QString> find_user_layout(Kh& kh, const QString& name) {
    const auto path = kh.paths().find(with_extension(name, "FRX"));
    return path && QFile::exists(reports::memo_file_of(*path)) ? path : std::nullopt;
}

std::vector<LayoutChoice> layout_choices(Kh& kh, const PrintJob& job) {
    std::vector<LayoutChoice> choices{basic_layout(kh, job)};
    // Entries without a path are dropped, because load() would look for a built-in layout under
    // the user's name.
    std::ranges::copy_if(listed_alternatives(kh, choices.front().name), std::back_inserter(choices),
                         [](const LayoutChoice& choice) { return !choice.path.isEmpty(); });
    return choices;
}

LayoutChoice immediate_layout(Kh& kh, const PrintJob& job) {
    const LayoutChoice basic = basic_layout(kh, job);
    const std::vector<LayoutChoice> listed = listed_alternatives(kh, basic.name);
    const auto main = std::ranges::find_if(listed, &LayoutChoice::main);
    // Only the first main alternative counts: if its files are missing, the basic layout prints
    // even when a later main one is present.
    return main != listed.end() && !main->path.isEmpty() ? *main : basic;
}

void print_report(Kh& kh, const PrintJob& job, const LayoutChoice& layout, const QString& printer,
                  reports::PageRange range, int copies) {
    // The PDF lives only as long as this object, whose destructor deletes the folder when the
    // function ends.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw FileError(QDir::tempPath(), folder.errorString());
    const QString path = folder.filePath("sestava.pdf");
    const reports::Layout loaded = layout.load(kh);
    // When write_pages returns false, the printer is not called and nothing is thrown.
    if (write_pages(kh, "Tisk sestavy", job, loaded, range, reports::ExportFormat::Pdf, path) &&
        !print_pdf(printer, path, copies, loaded.a5 ? "A5" : "A4", layout.name))
        throw Error("Tisk na tiskárnu " + printer + " se nezdařil.");
}

bool export_report(Kh& kh, const PrintJob& job, const LayoutChoice& layout, const QString& path,
                   reports::PageRange range) {
    const auto format = format_of(path);
    try {
        // The layout is loaded only for a known file type, so an unknown one ends with the warning
        // alone.
        if (format)
            return write_pages(kh, "Export tiskové sestavy do souboru", job, layout.load(kh), range, *format, path);
        kh.warn("Neznámé chyba během exportu tiskové sestavy do souboru. Export nebyl proveden.", export_warning);
    } catch (const FileError& error) {
        kh.chyba(error_code(error), error.message());
        kh.warn("Cílový soubor není přístupný. Export nebyl proveden.", export_warning);
    }
    // Reached after an unknown type or a file error, both already reported.
    return false;
}

QString saved_printer(Kh& kh) {
    const auto saved = SavedVariables::load(kh.paths().resolve(printer_file));
    return saved ? saved->get("cftwt").to_text() : QString();
}

void save_printer(Kh& kh, const QString& cftwt) {
    SavedVariables().set("cftwt", cftwt).save(kh.paths().resolve(printer_file));
}

}
