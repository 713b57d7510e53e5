#pragma once

#include <QStringList>

namespace vorn {

/// In the order of the print system.
QStringList installed_printers();
/// Empty when there is none.
QString default_printer();
/// Prints a PDF file at its true size, as one job of collated copies. `paper` is "A4" or "A5".
bool print_pdf(const QString& printer, const QString& path, int copies, const QString& paper, const QString& job_title);
/// Sends bytes with their control codes to a printer unchanged, as one job. An empty name means the default printer.
bool print_raw(const QString& printer, const QByteArray& bytes, const QString& job_title = {});

}
