/*
 * Talks to the print system through its command line tools, lpstat for questions and lp for jobs,
 * waiting for each to end. Printing succeeds when lp exits with 0, which means the job was
 * accepted, not that paper came out.
 */
#include "platform/system/printers.h"

#include "platform/base/text.h"
#include "platform/system/programs.h"

namespace vorn {

QStringList installed_printers() {
    return split_lines(QString::fromUtf8(run_program({"lpstat", {"-e"}}).output));
}

QString default_printer() {
    // "system default destination: NAME", in the user's language.
    const QString answer = QString::fromUtf8(run_program({"lpstat", {"-d"}}).output);
    // "system default destination: laser" gives "laser"; an answer without a colon gives an empty
    // name.
    return answer.section(':', 1).trimmed();
}

bool print_pdf(const QString& printer, const QString& path, int copies, const QString& paper,
               const QString& job_title) {
    return run_program({"lp",
                        {"-d", printer, "-t", job_title, "-n", QString::number(copies), "-o", "collate=true", "-o",
                         "media=" + paper, "-o", "print-scaling=none", "--", path}})
        .succeeded();
}

bool print_raw(const QString& printer, const QByteArray& bytes, const QString& job_title) {
    QStringList arguments{"-o", "raw"};
    if (!is_blank(printer))
        arguments << "-d" << printer.trimmed();
    if (!job_title.isEmpty())
        arguments << "-t" << job_title;
    // With no file named, lp prints its standard input.
    return run_program({.program = "lp", .arguments = arguments, .input = bytes}).succeeded();
}

}
