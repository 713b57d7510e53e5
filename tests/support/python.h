#pragma once

#include <QProcess>

namespace vorn {

/// Starts a script of tests/support with Debian's own interpreter, which has the packaged modules.
void start_python(QProcess& process, const QString& script, const QStringList& arguments);

/// What xlrd reads in a workbook: for each sheet a line "# name", then its rows with '|' between the cells. Texts are
/// in single quotes, dates are ISO. With `styles`, each cell is followed by its number format, font size and boldness.
QStringList read_xls(const QString& path, bool styles = false);

}
