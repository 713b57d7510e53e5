/*
 * Turns print jobs into PDF files and counts them by lower-case layout name. The count numbers the
 * files, limits the extra checks to a layout's first print, and tells missing() what was never
 * added.
 */
#include "print_shelf.h"

#include "platform/report/layout_files.h"
#include "platform/report/output.h"

#include <QTemporaryDir>

namespace vorn {

void PrintShelf::add(const PrintJob& job) {
    using namespace reports;
    const QString name = job.layout.toLower();
    const Layout layout = built_in_layout(name);
    // Counting comes before the export, so a layout whose export throws still counts as printed. A
    // third job for "listing" is saved as listing~3.pdf.
    const int count = ++counts_[name];
    export_pdf(Document(layout, &job), folder_.filePath(name + (count > 1 ? QString("~%1.pdf").arg(count) : ".pdf")));
    if (count > 1)
        return;

    PrintJob empty = job;
    empty.rows.clear();
    empty.source.reset();
    export_pdf(Document(layout, &empty), folder_.filePath(name + "-empty.pdf"));

    // Any layout may become a user's copy, which has to print too.
    const QTemporaryDir scratch;
    const QString copy = scratch.filePath(name + ".FRX");
    write_user_layout(layout, copy);
    Document(read_layout(copy), &job).page(1);
}

QStringList PrintShelf::missing() const {
    QStringList names = reports::built_in_layouts();
    names.removeIf([this](const QString& name) { return counts_.contains(name); });
    return names;
}

}
