#pragma once

#include "ui/lists/condition_bar.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// Writes a report's rows to the XLS file that the user named; true when it did.
using ExportAction = std::function<bool(const QString& soubor)>;

/// The buttons "tisk", "export" and "konec". Without `export_to` there is no export. `further` stand at the left.
FormRow& cnt_tisk(Action print, ExportAction export_to = {}, Controls further = {});
/// Asks for an XLS file, and before overwriting one; reports the file when it was written.
void export_to_chosen_file(Kh& kh, const ExportAction& export_to);

/// The window in which the user chooses what a report shows, and prints or exports it.
class ReportDialog : public FrmParent {
protected:
    using FrmParent::FrmParent;

    /// Prints the report, or, given a file, exports it there and answers whether it did.
    virtual bool tiskni(const QString& soubor) = 0;

    /// The frame "Výběr položek:" around the conditions.
    FormGroup& conditions(Controls members);
    FormRow& print_bar(Controls further = {});
    FormRow& print_bar_without_export(Controls further = {});
    /// What the ticked condition bars declared with `tests` select together.
    Selection selection() const;
};

}
