#pragma once

#include <QStringList>

namespace vorn {

/// In the order of the print system.
QStringList installed_printers();
/// Sends bytes with their control codes to a printer unchanged, as one job. An empty name means the default printer.
bool print_raw(const QString& printer, const QByteArray& bytes, const QString& job_title = {});

}
