/*
 * Prints, previews and exports reports, either through a dialog or straight on a printer. The
 * dialog holds the printer, page range, copies and layout, and its outputs all work on one copy of
 * the job, which is asked before each output whether it is ready. The printer last used in the
 * dialog is kept outside it, where immediate prints find it. `plug_printing` puts printing and
 * mailing into the station.
 */
#include "frame/forms/fm_tiskw.h"

#include "frame/forms/fm_mail.h"
#include "frame/report_layouts.h"
#include "frame/tiskw.h"
#include "platform/base/paths.h"
#include "platform/report/forms/designer.h"
#include "platform/report/forms/preview.h"
#include "platform/system/printers.h"
#include "ui/forms.h"

namespace vorn {
namespace {

constexpr int last_page_offered = 9999;
constexpr int most_copies = 999;

/// The name itself, or else the first that begins with it; -1 when there is none.
int find_printer(const QStringList& printers, const QString& name) {
    // An exact name wins over an earlier one that merely begins with it: for "HP" among "HP Laser"
    // and "HP" the result is 1, not 0. The beginning is compared without regard to case. An empty
    // name begins every printer, so it finds the first.
    const auto begins = [&](const QString& printer) { return printer.startsWith(name, Qt::CaseInsensitive); };
    const auto found = std::ranges::find_if(printers, begins);
    return int(printers.contains(name)   ? printers.indexOf(name)
               : found == printers.end() ? -1
                                         : found - printers.begin());
}

/// The print dialog. It stays open for any number of prints, previews and exports.
class FmTiskw final : public FrmModal {
public:
    FmTiskw(Kh& kh, const PrintJob& job, QString& current_printer)
        : FrmModal(kh, "fm_tiskw", "Tisk sestavy"), job_(job), current_printer_(current_printer),
          printers_(installed_printers()), polerep_(layout_choices(kh, job)) {
        // The job's own printer comes first, then the saved one, then the system's default.
        QString cftwt = job.printer.isEmpty() ? saved_printer(kh) : job.printer;
        if (cftwt.isEmpty())
            cftwt = default_printer();
        // Positions count from 1. Index 2 becomes 3, and a printer that isn't found (-1) becomes
        // 1, the first entry.
        target_ = std::max(0, find_printer(printers_, cftwt)) + 1;
        if (const auto main = std::ranges::find_if(polerep_, &LayoutChoice::main); main != polerep_.end())
            vyberrep_ = int(main - polerep_.begin()) + 1;
        declare();
    }

private:
    void declare() {
        QStringList targets;
        for (const QString& printer : printers_)
            targets << " " + printer;
        // The export is appended after the last printer, and `tisk` recognises it by that
        // position, so nothing may be added between or behind them. Without a printer and without
        // this right the list is empty and the print button is disabled.
        if (kh.rights().allows(Right::ExportReports))
            targets << " Export do souboru";
        QStringList captions;
        for (const LayoutChoice& layout : polerep_)
            captions << layout.caption;
        const char* range_tip = "Nastavit první a poslední stránku pro tisk";
        // Made before the layout and remembered, since the opening and the preview ask later
        // whether it is enabled.
        tisk_ = &button("Tisk", [this] { tisk(); })
                     .named("tisk")
                     .key("Ctrl+Return")
                     .tip("Vytisknout sestavu na tiskárně")
                     .enabled_if(!targets.isEmpty());
        add({
            choice("Tisk na tiskárnu:", &target_, choices_of(targets))
                .named("tiskarna")
                .tip("Nastavit výchozí tiskárnu")
                .grow(),
            number("Kopie:", &kopie_, "999")
                .named("kopie")
                .range(1, most_copies)
                .spin()
                .tip("Nastavit počet kopií sestavy"),
            row({number("Stránky od - do:", &range_.from, "9999")
                     .named("qq_sod")
                     .range(1, last_page_offered)
                     .spin()
                     .tip(range_tip),
                 number("-", &range_.to, "9999").named("qq_sdo").range(1, last_page_offered).spin().tip(range_tip)}),
            row({choice("Sestava:", &vyberrep_, choices_of(captions)).named("sestava").grow(),
                 icon_button(icons::edit, "Editace vybrané uživatelské sestavy.", [this] { edit(); })
                     .named("cmbEDIT")
                     .enabled_when([this] { return vyberrep_ > 1; })})
                .visible_if(polerep_.size() > 1),
            buttons({*tisk_,
                     button("Náhled", [this] { nahled(); })
                         .named("nahled")
                         .icon(icons::preview)
                         .tip("Zobrazit sestavu na obrazovce"),
                     cancel_button("Konec").tip("Vrátit se do předcházející nabídky")}),
        });
    }

    void opened() override {
        tisk_->widget()->setStatusTip("Tisk sestavy podle zadaných podmínek:");
        if (tisk_->is_enabled())
            tisk_->focus();
    }

    // Turns the position, which counts from 1, into an index. There must be at least one layout.
    const LayoutChoice& chosen() const { return polerep_[vyberrep_ - 1]; }

    void tisk() {
        // A last page below the first is raised to it: 5 to 3 prints page 5 alone. The corrected
        // value stays for the next output.
        range_.to = std::max(range_.from, range_.to);
        // With two printers, position 3 is the export. With none, position 1 is, so the list of
        // printers below is never read when empty.
        if (target_ > printers_.size())
            return export_to_file();
        const QString cftwt = printers_[target_ - 1];
        // A printer prescribed by the job is not saved, or it would replace the user's usual one.
        // It is still remembered as the current one for this run.
        if (job_.printer.isEmpty())
            save_printer(kh, cftwt);
        current_printer_ = cftwt;
        if (job_.ready_for(PrintOutput::Printer))
            print_report(kh, job_, chosen(), cftwt, range_, kopie_);
    }

    void export_to_file() {
        const auto path = kh.prompts().choose_file({.title = "Vyberte soubor",
                                                    .start = kh.paths().resolve("EXPORT"),
                                                    .filter = "PDF (*.pdf);;HTM (*.htm);;DOC (*.doc)",
                                                    .purpose = FileRequest::Purpose::Save});
        // Each step depends on the one before: a cancelled choice of file, a job that isn't ready
        // or a failed export ends it without a mail.
        if (path && job_.ready_for(PrintOutput::File) && export_report(kh, job_, chosen(), *path, range_))
            fm_mail(kh, mail_with_file(*path));
    }

    void nahled() {
        // The preview keeps its own rows while a print from it reads them again.
        PrintJob shown = job_;
        if (!shown.ready_for(PrintOutput::Preview))
            return;
        // The document reads its rows through the pointer to `shown`, which therefore has to
        // outlive it. The progress display exists only while the document is being made.
        const reports::Document document(chosen().load(kh), &shown,
                                         kh.prompts().progress("Příprava sestavy ...", 0, Cancel::Offered).get());
        if (document.page_count() == 0)
            return;
        // Printing from the preview goes through `tisk`, so it uses the dialog's present target,
        // range and copies. With the print button disabled the preview gets an empty action.
        const Action print = [this] { perform([this] { tisk(); }); };
        reports::Preview(document, "Náhled tiskové sestavy - " + chosen().name, this,
                         tisk_->is_enabled() ? print : Action())
            .exec();
    }

    // The designer works with the dialog's own job, not with a copy as the preview does.
    void edit() { reports::Designer(chosen().path, kh.prompts(), this, &job_).exec(); }

    /// A copy, which each output may read again.
    PrintJob job_;
    // Refers to the member of DesktopPrinting, so the choice survives the closing of the dialog.
    QString& current_printer_;
    QStringList printers_;
    std::vector<LayoutChoice> polerep_;
    int target_ = 1; ///< A printer's position; the one after the last is the export.
    int vyberrep_ = 1;
    int kopie_ = 1;
    reports::PageRange range_{1, last_page_offered};
    Button* tisk_ = nullptr;
};

/// Prints through the print dialog, or straight on a printer.
class DesktopPrinting final : public Printing {
public:
    void print(Kh& kh, const PrintJob& job) override {
        if (job.immediate)
            print_at_once(kh, job);
        else
            FmTiskw(kh, job, current_printer_).run();
    }

private:
    // Takes its own copy of the job, and leaves the range and the number of copies to the defaults
    // of `print_report`.
    void print_at_once(Kh& kh, PrintJob job) const {
        const QStringList printers = installed_printers();
        if (printers.isEmpty())
            return kh.warn("Není nainstalována žádná tiskárna");
        // The job's printer is tried first, then the one last used in the dialog or, if there is
        // none yet, the system's default. If that isn't found either, the first installed printer
        // is used. The saved printer is not consulted here.
        int position = job.printer.isEmpty() ? -1 : find_printer(printers, job.printer);
        if (position < 0)
            position = find_printer(printers, current_printer_.isEmpty() ? default_printer() : current_printer_);
        if (job.ready_for(PrintOutput::Printer))
            print_report(kh, job, immediate_layout(kh, job), printers[std::max(0, position)]);
    }

    QString current_printer_; ///< The one last used from the dialog in this run.
};

}

// One printing object serves the whole station, which is what lets its current printer last from
// one print to the next. Mailing is plugged in along with it because an export from the dialog
// ends with a message.
void plug_printing(Station& station) {
    station.plug<Printing>(std::make_shared<DesktopPrinting>());
    station.plug<Mailing>(std::make_shared<DesktopMailing>());
}

}
