#include "platform/system/printers.h"

#include "platform/base/text.h"
#include "platform/system/programs.h"

namespace vorn {

QStringList installed_printers() {
    return split_lines(QString::fromUtf8(run_program({"lpstat", {"-e"}}).output));
}

bool print_raw(const QString& printer, const QByteArray& bytes, const QString& job_title) {
    QStringList arguments{"-o", "raw"};
    if (!is_blank(printer))
        arguments << "-d" << printer.trimmed();
    if (!job_title.isEmpty())
        arguments << "-t" << job_title;
    return run_program({.program = "lp", .arguments = arguments, .input = bytes}).succeeded();
}

}
