#include "frame/forms/fm_tiskw.h"

#include "frame/forms/fm_mail.h"
#include "frame/report_layouts.h"
#include "platform/base/paths.h"
#include "platform/report/forms/designer.h"
#include "platform/report/forms/preview.h"
#include "ui/forms.h"

namespace vorn {
namespace {

constexpr int last_page_offered = 9999;
constexpr int most_copies = 999;
constexpr const char* preparing = "Příprava sestavy ...";

/// The name itself, or else the first that begins with it; -1 when there is none.
int find_printer(const QStringList& printers, const QString& name) {
    const auto begins = [&](const QString& printer) { return printer.startsWith(name, Qt::CaseInsensitive); };
    const auto found = std::ranges::find_if(printers, begins);
    return int(printers.contains(name)   ? printers.indexOf(name)
               : found == printers.end() ? -1
                                         : found - printers.begin());
}

}

/// The print dialog. It stays open for any number of prints, previews and exports.
class DesktopPrinting::FmTiskw final : public FrmModal {
public:
    FmTiskw(Kh& kh, DesktopPrinting& printing, const PrintJob& job)
        : FrmModal(kh, "fm_tiskw", "Tisk sestavy"), printing_(printing), job_(job),
          printers_(printing.printers_->names()), polerep_(layout_choices(kh, job)) {
        QString cftwt = job.printer.isEmpty() ? saved_printer(kh) : job.printer;
        if (cftwt.isEmpty())
            cftwt = printing.printers_->default_name();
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
        if (kh.rights().allows(Right::ExportReports))
            targets << " Export do souboru";
        QStringList captions;
        for (const LayoutChoice& layout : polerep_)
            captions << layout.caption;
        const char* range_tip = "Nastavit první a poslední stránku pro tisk";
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

    const LayoutChoice& chosen() const { return polerep_[vyberrep_ - 1]; }

    void tisk() {
        range_.to = std::max(range_.from, range_.to);
        if (target_ > printers_.size())
            return export_to_file();
        const QString cftwt = printers_[target_ - 1];
        if (job_.printer.isEmpty())
            save_printer(kh, cftwt);
        printing_.current_printer_ = cftwt;
        printing_.print_on(kh, job_, chosen().load(), cftwt, range_, kopie_);
    }

    void export_to_file() {
        const auto path = kh.prompts().choose_file({.title = "Vyberte soubor",
                                                    .start = kh.paths().resolve("EXPORT"),
                                                    .filter = "PDF (*.pdf);;HTM (*.htm);;DOC (*.doc)",
                                                    .purpose = FileRequest::Purpose::Save});
        if (path && export_report(kh, job_, chosen(), *path, range_))
            fm_mail(kh, mail_with_file(*path));
    }

    void nahled() {
        const reports::Document document(chosen().load(), &job_,
                                         kh.prompts().progress(preparing, 0, Cancel::Offered).get());
        if (document.page_count() == 0)
            return;
        const Action print = [this] { perform([this] { tisk(); }); };
        reports::Preview(document, "Náhled tiskové sestavy - " + chosen().name, this,
                         tisk_->is_enabled() ? print : Action())
            .exec();
    }

    void edit() { reports::Designer(chosen().path, kh.prompts(), this, &job_).exec(); }

    DesktopPrinting& printing_;
    const PrintJob& job_;
    QStringList printers_;
    std::vector<LayoutChoice> polerep_;
    int target_ = 1; ///< A printer's position; the one after the last is the export.
    int vyberrep_ = 1;
    int kopie_ = 1;
    reports::PageRange range_{1, last_page_offered};
    Button* tisk_ = nullptr;
};

void DesktopPrinting::print(Kh& kh, const PrintJob& job) {
    if (!job.immediate) {
        FmTiskw(kh, *this, job).run();
        return;
    }
    const QStringList printers = printers_->names();
    if (printers.isEmpty())
        return kh.warn("Není nainstalována žádná tiskárna");
    const QString usual = current_printer_.isEmpty() ? printers_->default_name() : current_printer_;
    const int preset = job.printer.isEmpty() ? -1 : find_printer(printers, job.printer);
    const int position = preset >= 0 ? preset : std::max(0, find_printer(printers, usual));
    print_on(kh, job, immediate_layout(kh, job).load(), printers[position]);
}

void DesktopPrinting::print_on(Kh& kh, const PrintJob& job, const reports::Layout& layout, const QString& printer,
                               reports::PageRange range, int copies) {
    const auto progress = kh.prompts().progress(preparing, 0, Cancel::Offered);
    const reports::Document document(layout, &job, progress.get());
    progress->set_text("Tisk sestavy");
    if (const std::vector<int> pages = range.pages_of(document); !pages.empty())
        printers_->print(document, printer, pages, copies, progress.get());
    else if (document.page_count() > 0)
        kh.warn(QString("Poslední strana sestavy má číslo %1.").arg(document.page_count()));
}

void plug_printing(Station& station) {
    station.plug<Printing>(std::make_shared<DesktopPrinting>(std::make_shared<reports::PagePrinters>()));
    station.plug<Mailing>(std::make_shared<DesktopMailing>());
}

}
