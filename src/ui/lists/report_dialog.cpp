#include "ui/lists/report_dialog.h"

#include "platform/base/paths.h"
#include "ui/forms.h"

#include <QFileInfo>

namespace vorn {
namespace {

std::optional<QString> ask_export_file(Kh& kh) {
    FileRequest request{kh.tx("Název souboru"), kh.paths().resolve(kh.folders().ccfexp, "EXPORT.XLS"), "XLS (*.xls)",
                        FileRequest::Purpose::Save};
    while (const auto chosen = kh.prompts().choose_file(request)) {
        const QString file = file_extension(*chosen).isEmpty() ? with_extension(*chosen, "XLS") : *chosen;
        if (!QFileInfo::exists(file))
            return file;
        const Answer answer = kh.prompts().show({kh.tx("Soubor") + " " + file + "\n" + kh.tx("již existuje. Přepsat ?"),
                                                 {},
                                                 Icon::Warning,
                                                 Buttons::YesNoCancel,
                                                 Answer::No});
        if (answer != Answer::Cancel)
            return answer == Answer::Yes ? std::optional(file) : std::nullopt;
        request.start = file;
    }
    return {};
}

}

void export_report(Kh& kh, const ExportAction& export_to) {
    const auto file = ask_export_file(kh);
    try {
        if (file && export_to(*file))
            kh.inform(kh.tx("Uloženo do souboru") + " " + *file);
    } catch (const FileError& error) {
        kh.stop(error.message());
    }
}

FormRow& cnt_tisk(Action print, ExportAction export_to, Controls further) {
    Button& tisk =
        button("tisk", std::move(print)).named("tisk").tip("Tisk sestavy podle zadaných podmínek").key("Ctrl+Return");
    further.insert(further.end(), {gap(), tisk.for_viewers()});
    if (export_to)
        further.push_back(button("export", [&tisk, export_to] { export_report(tisk.kh(), export_to); })
                              .named("export")
                              .tip("Export do souboru XLS")
                              .for_viewers());
    further.push_back(cancel_button("konec").named("konec").tip("Zpět do hlavní nabídky"));
    return buttons(further);
}

FormGroup& ReportDialog::conditions(Controls members) {
    return group("Výběr položek:", std::move(members));
}

FormRow& ReportDialog::print_bar(Controls further) {
    return cnt_tisk([this] { tiskni({}); }, [this](const QString& soubor) { return tiskni(soubor); }, further);
}

FormRow& ReportDialog::print_bar_without_export(Controls further) {
    return cnt_tisk([this] { tiskni({}); }, {}, further);
}

Selection ReportDialog::selection() const {
    Selection all;
    for (const Control* control : controls())
        if (const auto* bar = dynamic_cast<const ConditionBar*>(control); bar && bar->is_enabled() && bar->is_visible())
            all &= bar->selection();
    return all;
}

}
