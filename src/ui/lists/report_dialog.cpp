/*
 * Builds the button row of a report window and gathers what its conditions select. Printing and
 * exporting run through the one hook tiskni(): an empty file name prints, the name the user chose
 * exports. The hook can call selection() to learn which rows are wanted.
 */
#include "ui/lists/report_dialog.h"

#include "frame/copytoxls.h"
#include "ui/forms.h"

namespace vorn {

void export_to_chosen_file(Kh& kh, const ExportAction& export_to) {
    const auto file = ulozxls(kh, "Název souboru");
    // No message follows a cancelled choice or an export that answers false.
    if (file && export_to(*file))
        kh.inform(kh.tx("Uloženo do souboru") + " " + *file);
}

FormRow& cnt_tisk(Action print, ExportAction export_to, Controls further) {
    Button& tisk =
        button("tisk", std::move(print)).named("tisk").tip("Tisk sestavy podle zadaných podmínek").key("Ctrl+Return");
    further.insert(further.end(), {gap(), tisk.for_viewers()});
    // The click handler takes its Kh from the print button, because none is passed in here.
    if (export_to)
        further.push_back(button("export", [&tisk, export_to] { export_to_chosen_file(tisk.kh(), export_to); })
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
    // A disabled or hidden bar is passed over, so hiding a bar lifts its condition.
    for (const Control* control : controls())
        if (const auto* bar = dynamic_cast<const ConditionBar*>(control); bar && bar->is_enabled() && bar->is_visible())
            all &= bar->selection();
    return all;
}

}
