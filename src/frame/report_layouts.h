#pragma once

#include "platform/report/output.h"

namespace vorn {

class Kh;

/// One layout that a report can be printed with.
struct LayoutChoice {
    QString caption;
    QString name;
    QString path;      ///< A user's .FRX; empty for a built-in layout.
    bool main = false; ///< Printed in place of the basic layout.
    QString built_in;  ///< What prints when a user's layout no longer loads.

    /// Throws LayoutError.
    reports::Layout load() const;
    /// A user's layout that no longer loads gives the built-in one, after a message: never an empty print.
    reports::Layout load(const Kh& kh) const;
};

/// The .FRX of a user's layout, when both of its files are on the search path.
std::optional<QString> find_user_layout(Kh& kh, const QString& name);

/// The job's basic layout (the user's copy, or else the built-in one), then its alternatives listed in UREPORTY.
std::vector<LayoutChoice> layout_choices(Kh& kh, const PrintJob& job);
/// What prints without the dialog: the first main alternative if it is present, or else the basic layout.
LayoutChoice immediate_layout(Kh& kh, const PrintJob& job);

/// Prints a report on the named printer. A cancelled run prints nothing; a job that the printer refuses throws.
void print_report(Kh& kh, const PrintJob& job, const LayoutChoice& layout, const QString& printer,
                  reports::PageRange range = {}, int copies = 1);
/// Writes a report as PDF, HTM or DOC by the file's extension. False when cancelled, or after a message.
bool export_report(Kh& kh, const PrintJob& job, const LayoutChoice& layout, const QString& path,
                   reports::PageRange range = {});

/// The printer last used from the print dialog, kept in "TISKW.CFG"; empty when there is none.
QString saved_printer(Kh& kh);
void save_printer(Kh& kh, const QString& cftwt);

}
