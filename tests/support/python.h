#pragma once

#include <QProcess>

#include <optional>

namespace vorn {

/// Starts a script of tests/support with Debian's own interpreter, which has the packaged modules.
void start_python(QProcess& process, const QString& script, const QStringList& arguments);
/// What such a script writes to its standard output; nothing when it ends with another code than 0. It starts the
/// script in a way that the thread sanitizer follows.
std::optional<QByteArray> python_output(const QString& script, const QStringList& arguments);

/// What xlrd reads in a workbook: for each sheet a line "# name", then its rows with '|' between the cells. Texts are
/// in single quotes, dates are ISO. With `styles`, each cell is followed by its number format, font size and boldness.
QStringList read_xls(const QString& path, bool styles = false);

}
